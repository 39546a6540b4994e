# Installs the Debian packages given that are not installed yet.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # Two scripts started together wait for each other's install instead of failing.
    local wait=(-o DPkg::Lock::Timeout=900)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running Mubo needs.
MUBO_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libmpv-dev libasound2-dev
                     fonts-liberation fonts-comic-neue)
# Fonts for the scripts the stand-ins lack, found by fontconfig's fallback:
# CJK, and Hebrew, Arabic, Thai, Indic and more.
MUBO_BUILD_PACKAGES+=(fonts-wqy-microhei fonts-freefont-ttf)
# What the tests and benchmarks need besides.
MUBO_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev ffmpeg xvfb xauth openbox x11-utils xdotool fd-find locales)
# The session bus the desktop-controls tests run on (dbus-daemon, dbus-send, dbus-run-session).
MUBO_TEST_PACKAGES+=(dbus)
# The accessibility bus and its Python bindings, for the screen-reader test.
MUBO_TEST_PACKAGES+=(at-spi2-core gir1.2-atspi-2.0 python3-gi)
# What the install test needs.
MUBO_TEST_PACKAGES+=(desktop-file-utils)
# FAT and NTFS images mounted through FUSE, as desktops mount USB sticks and Windows disks.
MUBO_TEST_PACKAGES+=(fuse3 fusefat dosfstools ntfs-3g)
# What the Windows build and its tests under Wine need.
MUBO_WINDOWS_PACKAGES=(cmake ninja-build mingw-w64 wine wine64 googletest zip)
# The Windows window tests: Wine on a virtual display with a window manager,
# MP3 playback under Wine, screenshots, and a CJK font for the prefix.
MUBO_WINDOWS_PACKAGES+=(xvfb xauth openbox x11-utils xdotool imagemagick ffmpeg gstreamer1.0-plugins-base gstreamer1.0-plugins-good
                        fonts-wqy-microhei)
# The free stand-ins the prefix takes for the design's fonts.
MUBO_WINDOWS_PACKAGES+=(fonts-liberation fonts-comic-neue)
