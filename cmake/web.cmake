# The browser version: one module with both programs, built with Emscripten
# (emcmake cmake -DLIFEFORMS_WEB=ON). The page's files go to LIFEFORMS_WEB_OUT;
# the packed console font is made beforehand by the desktop build's make_web_font.
set(LIFEFORMS_WEB_OUT "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where the page goes")
set(LIFEFORMS_WEB_FONT "" CACHE FILEPATH "The packed console font (from make_web_font)")

# clang warns of constants that only the desktop build uses.
add_compile_options(-fexceptions -msimd128 -Wno-unused-const-variable)
add_link_options(-fexceptions)

# The layers' files, as the desktop build lists them (cmake/sources.cmake), with the
# window's text-mode picture for the canvas and the browser's own files; the GIF writer
# gets its own small encoder (web/gif), no PNG.
set(web_sources)
foreach(layer system machine start offscreen web_pieces display core store growth design
              collections shell editor)
  list(APPEND web_sources ${lifeforms_${layer}_sources})
endforeach()
list(APPEND web_sources ${lifeforms_window_picture_sources} ${lifeforms_browser_sources})

add_executable(lifeforms_web ${web_sources})
target_include_directories(lifeforms_web PRIVATE src ${PROJECT_SOURCE_DIR}/web/gif)
set_target_properties(lifeforms_web PROPERTIES OUTPUT_NAME lifeforms SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${LIFEFORMS_WEB_OUT})
set(web_link_options
    -sENVIRONMENT=web
    -sMODULARIZE=1
    -sEXPORT_ES6=1
    -sEXPORT_NAME=createLifeforms
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['lifeforms_sleep','lifeforms_persist','lifeforms_take_lock']"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8','callMain']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_lifeforms_link_of','_lifeforms_page_constants','_lifeforms_picked_path','_lifeforms_picked_note']"
    -lidbfs.js
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/page/data"
    "SHELL:--preload-file ${LIFEFORMS_WEB_FONT}@/page/textmode.font")
target_link_options(lifeforms_web PRIVATE ${web_link_options})
# The page's own files, copied beside the module: the page, its ES modules (one a
# concern; main.js starts the program), its manifest and the icons make_icon drew.
set(LIFEFORMS_WEB_ICONS "" CACHE PATH "The page's icons (make_icon --page)")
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
             ${PROJECT_SOURCE_DIR}/web/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/web_worker.cmake)
# The service worker caches all the page's files, by a digest of them all.
set(web_cached ${web_page_names} icon-192.png icon-512.png lifeforms.js lifeforms.wasm
               lifeforms.data)
string(REPLACE ";" "," web_cached_list "${web_cached}")
# Beside each file, its gzip copy, for a host that serves precompressed files
# (tools/serve_web.py, make serve-web, does).
find_program(GZIP_TOOL gzip REQUIRED)
set(web_served_files lifeforms.js lifeforms.wasm lifeforms.data ${web_page_names} sw.js)
add_custom_command(TARGET lifeforms_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_files} ${web_icons} ${LIFEFORMS_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js.in -DOUT=${LIFEFORMS_WEB_OUT}
          -DFILES=${web_cached_list} -P ${PROJECT_SOURCE_DIR}/cmake/web_worker.cmake
  COMMAND ${GZIP_TOOL} -9 -n -k -f ${web_served_files}
  WORKING_DIRECTORY ${LIFEFORMS_WEB_OUT})
