# The main window: a view over the game model in three parts (dice tray, score
# sheet, cheat box), with the menu, the display options and the language
# switch.
add_library(kwintessa_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/window/cheatbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/cheatbox.h
    ${CMAKE_CURRENT_LIST_DIR}/window/controltexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/controltexts.h
    ${CMAKE_CURRENT_LIST_DIR}/window/dicetray.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/dicetray.h
    ${CMAKE_CURRENT_LIST_DIR}/window/hintrouter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/hintrouter.h
    ${CMAKE_CURRENT_LIST_DIR}/window/scoresheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/scoresheet.h
    ${CMAKE_CURRENT_LIST_DIR}/window/spokentexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/spokentexts.h
    ${CMAKE_CURRENT_LIST_DIR}/window/tablecolour.h
    ${CMAKE_CURRENT_LIST_DIR}/window/tform1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/tform1.h
)
target_include_directories(kwintessa_window PUBLIC ${CMAKE_CURRENT_LIST_DIR}/window)
target_link_libraries(kwintessa_window
    PUBLIC kwintessa_game kwintessa_language kwintessa_texts kwintessa_halloffame_window
           Qt6::Widgets
    PRIVATE kwintessa_controls kwintessa_assets
)
