# cropfire_module(NAME SPELLING prefix DIRS dir... [DEPS module...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                 [LIB_HEADERS prefix...])
# A static library made of every source under DIRS. Each module has its own include root in the
# build tree, holding one link per folder under the name it is included by ("engine/scene" for
# engine/scene with SPELLING engine/, "core" for src/core with an empty SPELLING). The root is
# exposed to the module itself and to the targets that link it, and to nothing else, so a module
# can include only itself and the modules it links (DEPS, declared below it). Third-party
# libraries whose headers stay inside the module are PRIVATE_LIBS; PUBLIC_LIBS (glm, the JSON
# library) appear in its headers. Some adapted libraries install their headers in the compiler's
# own include path, where no include root can hide them: LIB_HEADERS names the header prefixes of
# the PRIVATE_LIBS ("epoxy/", "SDL"), and the layer check fails any other module including them.
# The module goes into the layer manifest the check reads (cropfire_write_layer_manifest).
function(cropfire_module name)
  cmake_parse_arguments(ARG "" "SPELLING" "DIRS;DEPS;PUBLIC_LIBS;PRIVATE_LIBS;LIB_HEADERS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  set(sources)
  set(headers)
  set(spellings)
  set(folders)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE h CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND sources ${s})
    list(APPEND headers ${h})
    get_filename_component(leaf "${dir}" NAME)
    set(spelling "${ARG_SPELLING}${leaf}")
    get_filename_component(parent "${root}/${spelling}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(IS_SYMLINK "${root}/${spelling}")
      file(REMOVE "${root}/${spelling}") # the link only, never what it points to
    endif()
    file(CREATE_LINK "${dir}" "${root}/${spelling}" SYMBOLIC)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${dir}")
    list(APPEND spellings "${spelling}")
    list(APPEND folders "${folder}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS} cropfire_options)
    cropfire_precompiled(${name} framework)
    cropfire_batched(${name})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
  endif()
  cropfire_layer(${name} FOLDERS ${folders} SPELLINGS ${spellings} DEPS ${ARG_DEPS} LIB_HEADERS ${ARG_LIB_HEADERS})
endfunction()

# cropfire_layer(NAME FOLDERS folder... [SPELLINGS spelling...] [DEPS module...] [LIB_HEADERS prefix...])
# Adds one line per module to the layer manifest: its name, its source folders (relative to the
# project), the spellings others include it by, the modules it links and the header prefixes of
# the libraries it adapts. Declaration order is
# the module order: a module may list only modules declared before it.
function(cropfire_layer name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SPELLINGS;DEPS;LIB_HEADERS" ${ARGN})
  get_property(declared GLOBAL PROPERTY CROPFIRE_LAYER_NAMES)
  foreach(dep ${ARG_DEPS})
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "${name} links ${dep}, which is not a module declared before it")
    endif()
  endforeach()
  list(JOIN ARG_FOLDERS "," folders)
  list(JOIN ARG_SPELLINGS "," spellings)
  list(JOIN ARG_DEPS "," deps)
  list(JOIN ARG_LIB_HEADERS "," libHeaders)
  set_property(GLOBAL APPEND PROPERTY CROPFIRE_LAYER_NAMES ${name})
  set_property(GLOBAL APPEND PROPERTY CROPFIRE_LAYER_LINES "${name} folders=${folders} spellings=${spellings} deps=${deps} libheaders=${libHeaders}")
endfunction()

# Writes the manifest of every declared module to build/<preset>/layers.txt.
function(cropfire_write_layer_manifest)
  get_property(lines GLOBAL PROPERTY CROPFIRE_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(WRITE "${CMAKE_BINARY_DIR}/layers.txt" "# module folders=... spellings=... deps=... libheaders=... (module order)\n${text}\n")
endfunction()

# cropfire_tests(NAME DIR [SUPPORT engine|game] [LABEL label] [WINDOW_TESTS filter] LIBS ...): one
# GoogleTest executable from every test source under DIR. It links the shared fixtures of its level
# (SUPPORT: engine or, by default, game) and its tests carry the ctest LABEL (unit by default); the
# tests matching the GoogleTest filter WINDOW_TESTS get the label window instead.
function(cropfire_tests name dir)
  cmake_parse_arguments(ARG "" "SUPPORT;LABEL;WINDOW_TESTS" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT game)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} cropfire_${ARG_SUPPORT}_test_support
    GTest::gtest_main GTest::gmock cropfire_options)
  target_compile_definitions(${name} PRIVATE
    CROPFIRE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CROPFIRE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  cropfire_precompiled(${name} tests)
  cropfire_batched_tests(${name})
  # LABELS before ENVIRONMENT: the discovered tests' properties are a flat list, so the labels
  # must come before the environment's two entries (the test presets set both as well).
  set(environment "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen")
  if(ARG_WINDOW_TESTS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "-${ARG_WINDOW_TESTS}"
      PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "${environment}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "${ARG_WINDOW_TESTS}"
      PROPERTIES LABELS window ENVIRONMENT "${environment}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "${environment}")
  endif()
endfunction()
