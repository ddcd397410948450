# zepo_precompiled_header(<name> HEADERS <header>... LINKS <library>...)
#
# A target that does nothing but precompile headers for other targets to reuse.
function(zepo_precompiled_header name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINKS")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(ZEPO_COMMON_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <ranges> <set> <span> <variant>
    <list> <ostream> <vector> <QDateTime> <QDir> <QFile> <QHash> <QMap> <QObject> <QRegularExpression> <QSet>
    <QScopeGuard> <QString> <QStringList> <QTemporaryDir> <QVariant>)
zepo_precompiled_header(pch_core HEADERS ${ZEPO_COMMON_HEADERS} LINKS Qt6::Core)

set(ZEPO_WIDGET_HEADERS
    ${ZEPO_COMMON_HEADERS} <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QKeyEvent>
    <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton> <QTableView> <QTabWidget> <QTimer>
    <QGridLayout> <QHeaderView> <QPlainTextEdit> <QRadioButton> <QSpinBox> <QSplitter> <QToolButton>)
zepo_precompiled_header(pch_widgets HEADERS ${ZEPO_WIDGET_HEADERS} LINKS Qt6::Widgets)

# The library of the folder programy/stock is zepo_stock.
function(zepo_target_of folder result)
  cmake_path(GET folder FILENAME name)
  set(${result} zepo_${name} PARENT_SCOPE)
endfunction()

# zepo_library(<folder> [WIDGETS] [USES <folder>...] [LINKS <library>...])
#
# The library of every source below the folder but main.cpp, and the test that the folder includes
# only from those it uses.
function(zepo_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "USES;LINKS")
  zepo_target_of(${folder} target)
  set(path ${PROJECT_SOURCE_DIR}/${folder})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${path}/*.cpp)
  list(REMOVE_ITEM sources ${path}/main.cpp)
  if(sources)
    set(scope PUBLIC)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${path}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    # Without this a header that is new to the folder is not scanned for Q_OBJECT.
    set_property(TARGET ${target} PROPERTY AUTOGEN_TARGET_DEPENDS ${headers})
    target_precompile_headers(${target} REUSE_FROM pch_core)
    if(arg_WIDGETS)
      target_precompile_headers(${target} REUSE_FROM pch_widgets)
    endif()
  else()
    set(scope INTERFACE)
    add_library(${target} INTERFACE)
  endif()

  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${arg_LINKS})
  if(arg_WIDGETS)
    target_link_libraries(${target} ${scope} ${ZEPO_WIDGET_DEPENDENCIES})
  endif()

  set(allowed ${folder})
  foreach(used IN LISTS arg_USES)
    zepo_target_of(${used} used_target)
    target_link_libraries(${target} ${scope} ${used_target})
    get_target_property(inherited ${used_target} ZEPO_ALLOWED_FOLDERS)
    list(APPEND allowed ${inherited})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_target_properties(${target} PROPERTIES ZEPO_ALLOWED_FOLDERS "${allowed}")

  if(sources)
    add_test(NAME Includes.${target}
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${path} "-DALLOWED=${allowed}" -P
                     ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  endif()
endfunction()

# zepo_program(<name> <folder>): the folder's main.cpp on the folder's library.
function(zepo_program name folder)
  file(GLOB main CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/main.cpp)
  if(main)
    zepo_target_of(${folder} library)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} REUSE_FROM pch_widgets)
  endif()
endfunction()
