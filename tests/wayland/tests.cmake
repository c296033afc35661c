# On a headless Wayland compositor (with-sway.sh): the end-to-end roads, which need no window
# manager of X's, the primary selection, and the main road with its screenshots at the scales a
# Wayland screen has. Included by tests/CMakeLists.txt in the native suite.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
add_executable(virtual-pointer ${CMAKE_CURRENT_LIST_DIR}/virtual-pointer.c)
target_link_libraries(virtual-pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
set_target_properties(virtual-pointer PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

set(with_sway ${CMAKE_CURRENT_LIST_DIR}/with-sway.sh $<TARGET_FILE:virtual-pointer>)
set(wayland_roads ${E2E_ROADS})
# Which window a box belongs to and where it stands is the window manager's on X, and the
# compositor's own policy here.
list(REMOVE_ITEM wayland_roads box-owner)
# sway's seat commands bring the program no motion while a button is held (a press on the scroll
# bar's handle, moves and a release leave the handle where it was), so nothing can be dragged.
list(REMOVE_ITEM wayland_roads scroll-bar)

# wayland_road NAME ROAD SCALE: a road at a screen scale, its screenshots in their own folder.
function(trickpack_add_wayland_road name road scale)
    add_test(NAME ${name}
             COMMAND ${with_sway} bash ${PROJECT_SOURCE_DIR}/tests/e2e/${road}.sh $<TARGET_FILE:trickpack-maker>
                     ${PROJECT_BINARY_DIR}/screenshots/wayland-scale${scale} ${TRICKPACK_CHEAT_CODE_LINK}
                     ${DEFINITIONS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "WAYLAND_SCALE=${scale}")
endfunction()

foreach(road IN LISTS wayland_roads)
    trickpack_add_wayland_road(wayland_e2e_${road} ${road} 1)
endforeach()
foreach(scale 1.5 2)
    trickpack_add_wayland_road(wayland_e2e_main-road_scale${scale} main-road ${scale})
endforeach()

add_test(NAME tst_textpaneselection_wayland COMMAND ${with_sway} $<TARGET_FILE:tst_textpaneselection>)
set_tests_properties(tst_textpaneselection_wayland PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
