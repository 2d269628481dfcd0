# The till's asset set: the web build as it is, except that the page shell
# names the worker with the backend's address and the client key, which the
# worker reads from its own address. The page tabvela-sunucu serves keeps
# the plain name and so uses its own origin.
#   cmake -DKAYNAK=dist -DCIKTI=kasa-dist -DSUNUCU=http://127.0.0.1:8080 -DANAHTAR=key -P kasa_varliklari.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v KAYNAK CIKTI SUNUCU)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "kasa_varliklari.cmake: ${v} gerekli")
  endif()
endforeach()
file(REMOVE_RECURSE ${CIKTI})
file(COPY ${KAYNAK}/ DESTINATION ${CIKTI})
file(READ ${CIKTI}/index.html _sayfa)
string(REGEX MATCH "data-isci=\"[^\"?]+\"" _isci "${_sayfa}")
if(NOT _isci)
  message(FATAL_ERROR "kasa_varliklari.cmake: ${KAYNAK}/index.html names no worker (data-isci)")
endif()
# Both values are limited to characters that need no escaping in a query or
# an attribute (checked where they are set); only the separator does.
string(REGEX REPLACE "\"$" "?sunucu=${SUNUCU}&amp;anahtar=${ANAHTAR}\"" _yeni "${_isci}")
string(REPLACE "${_isci}" "${_yeni}" _sayfa "${_sayfa}")
file(WRITE ${CIKTI}/index.html "${_sayfa}")
