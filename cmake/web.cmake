# The browser version: one module with both programs, built with Emscripten
# (emcmake cmake -DLIFEFORMS_WEB=ON). The page's files go to LIFEFORMS_WEB_OUT;
# the packed console font is made beforehand by the desktop build's make_web_font.
set(LIFEFORMS_WEB_OUT "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where the page goes")
set(LIFEFORMS_WEB_FONT "" CACHE FILEPATH "The packed console font (from make_web_font)")

# clang warns of constants that only the desktop build uses. The module is optimized
# for size across all its files (what a visit downloads); its hot paths, the growth
# and the picture, are far below a frame's time either way.
add_compile_options(-fexceptions -msimd128 -Wno-unused-const-variable -Os -flto)
add_link_options(-fexceptions -Os -flto)

# The layers' files, as the desktop build lists them (cmake/sources.cmake), with the
# window's text-mode picture for the canvas and the browser's own files; the GIF writer
# gets its own small encoder (web/gif), no PNG.
set(web_sources)
foreach(layer system machine start offscreen web_pieces display core store growth design
              collections shell editor)
  list(APPEND web_sources ${lifeforms_${layer}_sources})
endforeach()
list(APPEND web_sources ${lifeforms_window_picture_sources} ${lifeforms_browser_sources})

add_library(lifeforms_web_objects OBJECT ${web_sources})
target_include_directories(lifeforms_web_objects PRIVATE src ${PROJECT_SOURCE_DIR}/web/gif)
add_executable(lifeforms_web $<TARGET_OBJECTS:lifeforms_web_objects>)
set_target_properties(lifeforms_web PROPERTIES OUTPUT_NAME lifeforms SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${LIFEFORMS_WEB_OUT})
# The page's imports that sleep (Asyncify.handleSleep in web/library.js).
set(web_async_imports lifeforms_sleep lifeforms_persist lifeforms_take_lock)
list(JOIN web_async_imports "','" web_async_import_list)
set(web_module_options
    -sENVIRONMENT=web
    -sMODULARIZE=1
    -sEXPORT_ES6=1
    -sEXPORT_NAME=createLifeforms
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['${web_async_import_list}']"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    # The small allocator: the program allocates little, and the visit downloads less.
    -sMALLOC=emmalloc
    -sFORCE_FILESYSTEM=1
    -sTEXTDECODER=2
    -sDYNAMIC_EXECUTION=0
    -sSUPPORT_LONGJMP=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8','callMain']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_lifeforms_link_of','_lifeforms_page_constants','_lifeforms_picked_path','_lifeforms_picked_note']"
    -lidbfs.js
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js")

# Asyncify instruments only the functions that can be on the stack when the program
# sleeps. A first link, with names and nothing instrumented, shows them: the same
# objects and options give the same functions. tools/asyncify_only.py lists every
# function that calls a sleeping import or such a function, directly, through an
# exception trampoline, or through an indirect call that may reach a sleeper whose
# address the module takes.
set(web_probe_dir ${CMAKE_CURRENT_BINARY_DIR}/asyncify-probe)
add_executable(lifeforms_web_probe $<TARGET_OBJECTS:lifeforms_web_objects>)
set_target_properties(lifeforms_web_probe PROPERTIES OUTPUT_NAME probe SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${web_probe_dir})
target_link_options(lifeforms_web_probe PRIVATE ${web_module_options} --profiling-funcs
                    "-sASYNCIFY_ONLY=['lifeforms_probe_instruments_nothing']")
set_property(TARGET lifeforms_web_probe APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/web/library.js)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(WASM_DIS wasm-dis HINTS ${EMSCRIPTEN_ROOT_PATH}/../../bin REQUIRED)
set(web_asyncify_list ${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt)
add_custom_command(OUTPUT ${web_asyncify_list}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/asyncify_only.py ${WASM_DIS}
          ${web_probe_dir}/probe.wasm ${web_asyncify_list} ${web_async_imports}
  DEPENDS lifeforms_web_probe ${PROJECT_SOURCE_DIR}/tools/asyncify_only.py
  COMMENT "Listing the functions that can sleep")
add_custom_target(lifeforms_web_asyncify_list DEPENDS ${web_asyncify_list})
add_dependencies(lifeforms_web lifeforms_web_asyncify_list)

target_link_options(lifeforms_web PRIVATE ${web_module_options}
    "-sASYNCIFY_ONLY=@${web_asyncify_list}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/page/data"
    "SHELL:--preload-file ${LIFEFORMS_WEB_FONT}@/page/textmode.font")
# The page's own files, copied beside the module: the page, its ES modules (one a
# concern; main.js starts the program), its manifest and the icons make_icon drew. The
# page carries in itself the program's first screen as a picture (make_first_screen),
# shown from its parse on.
set(LIFEFORMS_WEB_ICONS "" CACHE PATH "The page's icons (make_icon --page)")
set(LIFEFORMS_WEB_FIRST_SCREEN "" CACHE FILEPATH "The first screen's picture (make_first_screen)")
set(web_page_names index.html page.css manifest.webmanifest main.js screen.js keys.js buttons.js
                   sound.js storage.js backup.js files.js share.js answers.js offline.js)
set(web_page_files ${web_page_names})
list(TRANSFORM web_page_files PREPEND ${PROJECT_SOURCE_DIR}/web/)
set(web_icons ${LIFEFORMS_WEB_ICONS}/icon-192.png ${LIFEFORMS_WEB_ICONS}/icon-512.png)
# What the module packs, and the page files copied beside it after a link: it is
# linked again when one of them changes.
file(GLOB web_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET lifeforms_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/library.js
             ${LIFEFORMS_WEB_FONT} ${web_data} ${web_page_files} ${web_icons}
             ${LIFEFORMS_WEB_FIRST_SCREEN} ${PROJECT_SOURCE_DIR}/cmake/web_first_screen.cmake
             ${PROJECT_SOURCE_DIR}/web/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/web_worker.cmake
             ${PROJECT_SOURCE_DIR}/cmake/web_compile_hint.cmake ${web_asyncify_list})
# The service worker caches all the page's files, by a digest of them all.
set(web_cached ${web_page_names} icon-192.png icon-512.png lifeforms.js lifeforms.wasm
               lifeforms.data)
string(REPLACE ";" "," web_cached_list "${web_cached}")
# The scripts that carry the compile hint (cmake/web_compile_hint.cmake): their
# functions run at the start.
set(web_scripts ${web_page_names} lifeforms.js)
list(FILTER web_scripts INCLUDE REGEX "[.]js$")
string(REPLACE ";" "," web_scripts_list "${web_scripts}")
# Beside each file, its gzip copy, for a host that serves precompressed files
# (tools/serve_web.py, make serve-web, does).
find_program(GZIP_TOOL gzip REQUIRED)
# The linked module optimized for size again, until that gains nothing more: about 1.5 %
# less to download than the link's one pass. The module's features are the MVP's and SIMD.
find_program(WASM_OPT wasm-opt HINTS ${EMSCRIPTEN_ROOT_PATH}/../../bin REQUIRED)
set(web_served_files lifeforms.js lifeforms.wasm lifeforms.data ${web_page_names} sw.js)
add_custom_command(TARGET lifeforms_web POST_BUILD
  COMMAND ${WASM_OPT} --enable-simd -Os --converge lifeforms.wasm -o lifeforms.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_files} ${web_icons} ${LIFEFORMS_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${LIFEFORMS_WEB_OUT}/index.html
          -DPICTURE=${LIFEFORMS_WEB_FIRST_SCREEN} -P ${PROJECT_SOURCE_DIR}/cmake/web_first_screen.cmake
  COMMAND ${CMAKE_COMMAND} -DOUT=${LIFEFORMS_WEB_OUT} -DFILES=${web_scripts_list}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_compile_hint.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js.in -DOUT=${LIFEFORMS_WEB_OUT}
          -DFILES=${web_cached_list} -P ${PROJECT_SOURCE_DIR}/cmake/web_worker.cmake
  COMMAND ${GZIP_TOOL} -9 -n -k -f ${web_served_files}
  WORKING_DIRECTORY ${LIFEFORMS_WEB_OUT})
