# Gives the app's scripts, style and wasm content-hashed names and writes the
# page shell that loads them. The service worker serves such files from its
# cache first, so a name must change whenever the bytes do.
#   cmake -DCIKTI=dist -DSAYFA=index.html -DGLUE=glue.js -DMORPHDOM=morphdom.js -DZIP=fflate.js
#         -DSTIL=app.css -DISCI_JS=tabvela-app.js -DISCI_WASM=tabvela-app.wasm -P paketle.cmake
cmake_minimum_required(VERSION 3.25)  # "@NAME@" stays literal text in quoted arguments
foreach(v CIKTI SAYFA GLUE MORPHDOM ZIP STIL ISCI_JS ISCI_WASM)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "paketle.cmake: ${v} gerekli")
  endif()
endforeach()

# Names of earlier builds go, or the desktop shell would embed them all.
file(GLOB _eski ${CIKTI}/tabvela-*.js ${CIKTI}/tabvela-*.wasm ${CIKTI}/app-*.css
     ${CIKTI}/glue.js ${CIKTI}/morphdom.js ${CIKTI}/app.css)
if(_eski)
  file(REMOVE ${_eski})
endif()

function(ozet_adi icerik on uzanti cikti)
  string(SHA256 h "${icerik}")
  string(SUBSTRING ${h} 0 12 h)
  set(${cikti} "${on}-${h}.${uzanti}" PARENT_SCOPE)
endfunction()

# wasm: hashed on its bytes (read as hex so no byte is lost), copied as is.
file(READ ${ISCI_WASM} _wasm_hex HEX)
ozet_adi("${_wasm_hex}" tabvela-app wasm _wasm_adi)
file(COPY_FILE ${ISCI_WASM} ${CIKTI}/${_wasm_adi})

# The worker script finds its wasm by the name it was linked with.
get_filename_component(_wasm_eski ${ISCI_WASM} NAME)
file(READ ${ISCI_JS} _isci)
string(FIND "${_isci}" "${_wasm_eski}" _yer)
if(_yer LESS 0)
  message(FATAL_ERROR "paketle.cmake: ${ISCI_JS} does not name ${_wasm_eski}")
endif()
string(REPLACE "${_wasm_eski}" "${_wasm_adi}" _isci "${_isci}")
# The QR generator, which the worker loads on first use by this name.
if(DEFINED QR)
  file(GLOB _eski_qr ${CIKTI}/qrcode-*.js)
  if(_eski_qr)
    file(REMOVE ${_eski_qr})
  endif()
  file(READ ${QR} _qr)
  ozet_adi("${_qr}" qrcode js _qr_adi)
  file(WRITE ${CIKTI}/${_qr_adi} "${_qr}")
  string(REPLACE "@QR_BETIGI@" "/${_qr_adi}" _isci "${_isci}")
endif()
ozet_adi("${_isci}" tabvela-app js _isci_adi)
file(WRITE ${CIKTI}/${_isci_adi} "${_isci}")

# The page's one script: morphdom and the zip library, then the glue that uses them.
file(READ ${MORPHDOM} _m)
file(READ ${ZIP} _z)
file(READ ${GLUE} _g)
set(_betik "${_m}\n${_z}\n${_g}")
ozet_adi("${_betik}" tabvela js _betik_adi)
file(WRITE ${CIKTI}/${_betik_adi} "${_betik}")

file(READ ${STIL} _s)
ozet_adi("${_s}" app css _stil_adi)
file(WRITE ${CIKTI}/${_stil_adi} "${_s}")

file(READ ${SAYFA} _sayfa)
# A font face per Lato weight and range, as the build cut them.
include(${CMAKE_CURRENT_LIST_DIR}/yazilar.cmake)
set(_yuzler "")
foreach(w ${TABVELA_LATO_AGIRLIKLARI})
  foreach(alt ${TABVELA_LATO_ALTLAR})
    string(REPLACE "," ", " _aralik "${TABVELA_LATO_ARALIK_${alt}}")
    string(APPEND _yuzler "@font-face { font-family: 'Lato'; font-style: normal; font-weight: ${w}; font-display: swap;\n"
           "  src: url(/fonts/Lato-${w}-${alt}.woff2) format('woff2');\n  unicode-range: ${_aralik}; }\n")
  endforeach()
endforeach()
string(REPLACE "@YAZI_YUZLERI@" "${_yuzler}" _sayfa "${_sayfa}")
string(REPLACE "@BETIK@" "/${_betik_adi}" _sayfa "${_sayfa}")
string(REPLACE "@ISCI@" "/${_isci_adi}" _sayfa "${_sayfa}")
string(REPLACE "@STIL@" "/${_stil_adi}" _sayfa "${_sayfa}")
# The target the module starts as: the till (pos) or the management panel.
if(NOT DEFINED HEDEF)
  set(HEDEF pos)
endif()
string(REPLACE "@HEDEF@" "${HEDEF}" _sayfa "${_sayfa}")
file(WRITE ${CIKTI}/index.html "${_sayfa}")
