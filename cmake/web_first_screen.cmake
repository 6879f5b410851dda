# Puts the program's first screen (make_first_screen's JSON) into the page, in place of
# its @FIRST_SCREEN@; without a picture, the page shows none.
#   cmake -DPAGE=build-web/index.html -DPICTURE=first-screen.json -P web_first_screen.cmake
file(READ ${PAGE} text)
set(picture "")
if(EXISTS "${PICTURE}")
  file(READ ${PICTURE} picture)
endif()
string(REPLACE "@FIRST_SCREEN@" "${picture}" text "${text}")
file(WRITE ${PAGE} "${text}")
