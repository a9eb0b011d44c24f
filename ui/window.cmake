# The main window: a view over the game model, with the display options, the
# language switch and the cheat box.
add_library(kwintessa_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/window/controltexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/controltexts.h
    ${CMAKE_CURRENT_LIST_DIR}/window/hintrouter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/hintrouter.h
    ${CMAKE_CURRENT_LIST_DIR}/window/tform1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/tform1.h
)
target_include_directories(kwintessa_window PUBLIC ${CMAKE_CURRENT_LIST_DIR}/window)
target_link_libraries(kwintessa_window
    PUBLIC kwintessa_game kwintessa_language kwintessa_texts kwintessa_halloffame_window
           Qt6::Widgets
    PRIVATE kwintessa_controls kwintessa_assets
)
