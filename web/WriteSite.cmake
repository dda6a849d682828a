# cmake -DSOURCE=web -DSITE=build-web/site -DICON=picture.png -P WriteSite.cmake
# Copies the page's files beside the linked game and writes the service worker, whose cache is
# named after a digest of every file it serves.
set(page_files index.html page.js page.css manifest.webmanifest)
foreach(file ${page_files})
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
configure_file(${ICON} ${SITE}/icon.png COPYONLY)

set(served index.html page.js page.css manifest.webmanifest icon.png videobingo.js
    videobingo.wasm videobingo.data)
set(digests "")
set(BINGO_SITE_FILES "")
foreach(file ${served})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND BINGO_SITE_FILES "  './${file}',\n")
endforeach()
string(SHA256 BINGO_SITE_VERSION "${digests}")
string(SUBSTRING "${BINGO_SITE_VERSION}" 0 16 BINGO_SITE_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
