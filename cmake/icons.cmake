# The application icon's facts, set here once for every folder of the build: the resources make
# the icons, the program embeds their pixels, the packages install them and the tests check them.

# The sizes desktops look for.
set(ICON_SIZES 16 22 24 32 48 64 128 256)
# The sizes Windows shows an icon at (title bar, taskbar, Start menu, Apps, Explorer), from 100 %
# to 250 % display scaling, in its .ico.
set(WINDOWS_ICON_SIZES 16 20 24 32 40 48 64 256)
# The original's width and height (resources/icon.png).
set(ICON_ORIGINAL_SIZE 38 36)

# The original and every desktop size as bare pixels, which the resources' build writes and the
# program embeds; the original's size names its own.
list(JOIN ICON_ORIGINAL_SIZE x icon_original)
set(ICON_PIXELS ${PROJECT_BINARY_DIR}/resources/pixels/${icon_original}.rgba)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND ICON_PIXELS ${PROJECT_BINARY_DIR}/resources/pixels/${size}x${size}.rgba)
endforeach()
