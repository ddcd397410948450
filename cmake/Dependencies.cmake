# The Debian packages that provide all of these are listed in scripts/packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(
  SYSTEM_LIBRARIES
  REQUIRED
  IMPORTED_TARGET
  libgcab-1.0
  libgif
  libsodium
  libtiff-4
  libzip
  sqlite3
  tomlplusplus
  xlsxwriter)
find_library(HARU_LIBRARY hpdf REQUIRED)
# The print spooler, which Qt prints through too, for its answers that Qt keeps to itself.
find_package(Cups REQUIRED)

set(ZEPO_PLATFORM_DEPENDENCIES Qt6::Core Qt6::Gui Qt6::Network PkgConfig::SYSTEM_LIBRARIES
                               ${HARU_LIBRARY} Cups::Cups)
set(ZEPO_WIDGET_DEPENDENCIES Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
