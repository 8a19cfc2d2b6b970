# Assembles the site: the module, the shell page, the icons, each packed content's pictures and sounds with
# what each scene needs (scene-files.json) and its runner scripts; the service worker lists every file and
# names its cache by a hash of their contents.
# SITE: the folder made; MODULE_DIR: the module's files; ICON_DIR: the icons and the scene-files lists; SHELL:
# the page's sources;
# CONTENTS: a file that sets NAMES and DIRS, the packed contents' names and folders (lists, in one order).

include(${CONTENTS})

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(f tapstage-web.js tapstage-web.wasm tapstage-web.data)
  file(COPY ${MODULE_DIR}/${f} DESTINATION ${SITE})
endforeach()
file(COPY ${SHELL}/app.js ${SHELL}/fetch.js ${SHELL}/access.js ${SHELL}/loading.js DESTINATION ${SITE})
file(COPY ${ICON_DIR}/icon-192.png ${ICON_DIR}/icon-512.png ${ICON_DIR}/icon-maskable-512.png DESTINATION ${SITE})

list(GET DIRS 0 first)
file(READ ${first}/game.json game)
string(JSON title ERROR_VARIABLE no_title GET "${game}" title)
if(no_title)
  set(title tapstage)
endif()

set(files app.js fetch.js access.js loading.js tapstage-web.js tapstage-web.wasm tapstage-web.data icon-192.png icon-512.png icon-maskable-512.png)
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET DIRS ${i} dir)
  # The pictures and sounds the scenes name, each a file of its own, and what each scene needs.
  file(COPY ${ICON_DIR}/scene-files-${name}.json DESTINATION ${SITE}/content/${name})
  file(RENAME ${SITE}/content/${name}/scene-files-${name}.json ${SITE}/content/${name}/scene-files.json)
  list(APPEND files content/${name}/scene-files.json)
  file(STRINGS ${ICON_DIR}/scene-files-${name}.txt media)
  foreach(m ${media})
    get_filename_component(sub ${m} DIRECTORY)
    file(COPY ${dir}/${m} DESTINATION ${SITE}/content/${name}/${sub})
    list(APPEND files content/${name}/${m})
  endforeach()
  file(GLOB scripts ${dir}/*.script)
  foreach(s ${scripts})
    get_filename_component(base ${s} NAME)
    file(COPY ${s} DESTINATION ${SITE}/scripts/${name})
    list(APPEND files scripts/${name}/${base})
  endforeach()
endforeach()

set(TITLE ${title})
string(REPLACE ";" "\", \"" names_json "${NAMES}")
configure_file(${SHELL}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
list(APPEND files manifest.webmanifest)

# The hash of everything but the page and the worker, which carry it.
set(all "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 HASH "${all}")
string(SUBSTRING ${HASH} 0 16 HASH)

set(BUILD "{\"contents\": [\"${names_json}\"], \"hash\": \"${HASH}\"}")
configure_file(${SHELL}/index.html ${SITE}/index.html @ONLY)
list(PREPEND files ./ index.html)
string(REPLACE ";" "\", \"" files_json "${files}")
set(FILES "[\"${files_json}\"]")
configure_file(${SHELL}/sw.js ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/build.txt "${HASH}\n")
