#pragma once

#include <QIcon>
#include <QImage>

#include <thread>
#include <vector>

namespace kwintessa {

// The program's icon on the windows' frames and in the task bar: its picture
// rendered at the sizes desktops ask for. Made as soon as the application
// exists, it renders them on a thread of its own while the windows are
// built; a window's frame then only copies them.
class ProgramIcon
{
public:
    ProgramIcon();
    ~ProgramIcon();
    ProgramIcon(const ProgramIcon &) = delete;
    ProgramIcon &operator=(const ProgramIcon &) = delete;

    // The icon, once the rendering is done; needs the application.
    QIcon icon();

    static constexpr int kSides[] = {16, 24, 32, 48, 64};

private:
    void finish();

    std::vector<QImage> m_images;
    std::thread m_rendering;
};

} // namespace kwintessa
