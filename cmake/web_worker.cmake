# Writes the page's service worker (web/sw.js.in) into the page's folder, named by
# the build: a digest of every file it caches, so that any change is a new worker.
#   cmake -DSOURCE=web/sw.js.in -DOUT=build-web -DFILES=a,b,... -P web_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(cached "")
foreach(name ${FILES})
  file(SHA256 ${OUT}/${name} digest)
  string(APPEND digests ${digest})
  string(APPEND cached "'${name}', ")
endforeach()
string(SHA256 LIFEFORMS_WEB_BUILD "${digests}")
string(SUBSTRING ${LIFEFORMS_WEB_BUILD} 0 16 LIFEFORMS_WEB_BUILD)
set(LIFEFORMS_WEB_CACHED "'./', ${cached}")
string(REGEX REPLACE ", $" "" LIFEFORMS_WEB_CACHED "${LIFEFORMS_WEB_CACHED}")
configure_file(${SOURCE} ${OUT}/sw.js @ONLY)
