// A temporary folder holding a high-score table, for the Qt Test programs of
// the store and its window: the table's path, writing it and reading it back.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// Five places of distinct scores, 100 down to 60.
inline const QByteArray kTable100 =
    "Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\nEve\r\n60\r\n";

class TableFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath(QStringLiteral("highscore.txt")); }
    bool remove() { return m_dir.remove(); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Everything in the folder, hidden files included.
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
};
