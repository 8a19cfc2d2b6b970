# Assembles a site from two content folders (the module's files, the icons and the scene-files lists
# stand-ins) and checks that each content's scripts, pictures and sounds are served under its name and that
# the page and the service worker know both.
# SOURCE: the source tree; WORK: a scratch folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/module ${WORK}/icons)
foreach(f tapstage-web.js tapstage-web.wasm tapstage-web.data)
  file(WRITE ${WORK}/module/${f} "${f}")
endforeach()
foreach(f icon-192.png icon-512.png icon-maskable-512.png)
  file(WRITE ${WORK}/icons/${f} "${f}")
endforeach()
# What each scene needs, as tapstage-scene-files writes it: two of the demo's files, none of the sample's.
file(WRITE ${WORK}/icons/scene-files-demo.json "{\"first\": \"Splash\", \"scenes\": {}, \"sizes\": {}}\n")
file(WRITE ${WORK}/icons/scene-files-demo.txt "art/player.png\naudio/door.ogg\n")
file(WRITE ${WORK}/icons/scene-files-sample.json "{\"first\": \"Hall\", \"scenes\": {}, \"sizes\": {}}\n")
file(WRITE ${WORK}/icons/scene-files-sample.txt "")
file(WRITE ${WORK}/contents.cmake
     "set(NAMES [==[demo;sample]==])\nset(DIRS [==[${SOURCE}/content/demo;${SOURCE}/content/sample]==])\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${WORK}/site -DMODULE_DIR=${WORK}/module -DICON_DIR=${WORK}/icons
                        -DSHELL=${SOURCE}/apps/web/shell -DCONTENTS=${WORK}/contents.cmake
                        -P ${SOURCE}/apps/web/site.cmake
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the site was not assembled (${code}): ${err}")
endif()
foreach(f scripts/demo/walkthrough.script scripts/sample/tour.script manifest.webmanifest fetch.js
          content/demo/art/player.png content/demo/audio/door.ogg content/demo/scene-files.json
          content/sample/scene-files.json)
  if(NOT EXISTS ${WORK}/site/${f})
    message(FATAL_ERROR "the site has no ${f}")
  endif()
endforeach()
file(READ ${WORK}/site/index.html page)
if(NOT page MATCHES "\"contents\": \\[\"demo\", \"sample\"\\]")
  message(FATAL_ERROR "the page does not name both contents:\n${page}")
endif()
file(READ ${WORK}/site/sw.js worker)
foreach(f scripts/demo/walkthrough.script scripts/sample/tour.script content/demo/art/player.png
          content/demo/scene-files.json content/sample/scene-files.json)
  string(FIND "${worker}" "\"${f}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the service worker does not keep ${f} offline")
  endif()
endforeach()
