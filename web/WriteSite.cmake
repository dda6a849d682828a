# cmake -DSOURCE=web -DSTAGE=stage -DSITE=build-web/site -DICONS=folder -DSOUNDS=folder
#       -DDRAWN=name,name -DCACHE=folder -DPYTHON=python3 -P WriteSite.cmake
# Copies the page's files beside the linked programs, then writes the site from them (site.py):
# each file named after its content, the style sheet inlined, the scripts minified, a Brotli
# and a gzip copy beside every file, and the service worker naming them all.
set(page_files index.html page.js page.css manifest.webmanifest)
foreach(file ${page_files})
  configure_file(${SOURCE}/${file} ${STAGE}/${file} COPYONLY)
endforeach()
# The web app's icons, drawn by the asset generator.
set(icons icon-192.png icon-512.png icon-maskable-512.png)
foreach(file ${icons})
  configure_file(${ICONS}/${file} ${STAGE}/${file} COPYONLY)
endforeach()

set(served index.html page.js page.css manifest.webmanifest ${icons} videobingo.js
    videobingo.wasm videobingo.data videobingo-art.js videobingo-art.wasm)
foreach(file ${served})
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "${STAGE}/${file} is missing")
  endif()
endforeach()

# What the page's art workers make: the sprites it draws, then every sound clip.
set(art "")
string(REPLACE "," ";" drawn "${DRAWN}")
foreach(name ${drawn})
  list(APPEND art sprites/${name}.png)
endforeach()
file(GLOB sounds RELATIVE ${SOUNDS} ${SOUNDS}/*.wav)
list(SORT sounds)
foreach(name ${sounds})
  list(APPEND art sounds/${name})
endforeach()

execute_process(
  COMMAND ${PYTHON} ${SOURCE}/site.py site --stage ${STAGE} --source ${SOURCE} --out ${SITE}
          --cache ${CACHE} --served ${served} --glue videobingo.js videobingo-art.js --art ${art}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Writing the site into ${SITE} failed")
endif()
