# Runs the include check on small trees, each a table row: its name, the
# files it holds (path=content, joined by &), whether the check must pass,
# and a text its refusal must name.
cmake_minimum_required(VERSION 3.25)

set(_vakalar
  "asagi|ui/a.h=#include \"app/base/b.h\"&data/x/a.cpp=#include \"app/ui/a.h\"&screens/s.cpp=#include \"app/data/x/a.h\"|gecer|"
  "ui-data|ui/kit/d.cpp=#include \"app/data/hub/ilk.h\"|reddeder|ui may not include data"
  "data-screens|data/hub/s.cpp=#include \"app/screens/cihaz/g.h\"|reddeder|data may not include screens"
  "base-ui|base/p.cpp=#include \"app/ui/bilesen.h\"|reddeder|base may not include ui"
  "test-host|ui/a_test.cpp=#include \"app/host/test_host.h\"|gecer|"
  "uretim-host|ui/a.cpp=#include \"app/host/test_host.h\"|reddeder|ui may not include host"
  "karsilikli|data/hub/v.h=#include \"app/data/ikiz/k.h\"&data/ikiz/k.cpp=#include \"app/data/hub/s.h\"|reddeder|app/data/hub and app/data/ikiz lie on a ring"
  "halka|data/a/x.h=#include \"app/data/b/y.h\"&data/b/y.h=#include \"app/data/c/z.h\"&data/c/z.h=#include \"app/data/a/x.h\"&data/d/w.h=#include \"app/data/a/x.h\"|reddeder|app/data/c and app/data/a lie on a ring"
  "test-halka|data/a/x_test.cpp=#include \"app/data/b/y.h\"&data/b/y.h=#include \"app/data/a/x.h\"|gecer|")

set(_basarisiz "")
foreach(vaka IN LISTS _vakalar)
  string(REPLACE "|" ";" alanlar "${vaka}")
  list(GET alanlar 0 ad)
  list(GET alanlar 1 dosyalar)
  list(GET alanlar 2 beklenen)
  list(GET alanlar 3 metin)
  set(kok ${GECICI}/${ad})
  file(REMOVE_RECURSE ${kok})
  string(REPLACE "&" ";" dosyalar "${dosyalar}")
  foreach(d IN LISTS dosyalar)
    string(FIND "${d}" "=" esit)
    string(SUBSTRING "${d}" 0 ${esit} yol)
    math(EXPR bas "${esit} + 1")
    string(SUBSTRING "${d}" ${bas} -1 icerik)
    file(WRITE ${kok}/app/${yol} "${icerik}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKOK=${kok} -P ${DENETIM} RESULT_VARIABLE rc ERROR_VARIABLE cikti)
  if(beklenen STREQUAL "gecer" AND NOT rc EQUAL 0)
    list(APPEND _basarisiz "${ad}: refused a tree that points only down:\n${cikti}")
  elseif(beklenen STREQUAL "reddeder")
    if(rc EQUAL 0)
      list(APPEND _basarisiz "${ad}: passed")
    else()
      string(REGEX REPLACE "[ \n\t]+" " " duz "${cikti}")
      string(FIND "${duz}" "${metin}" yer)
      if(yer LESS 0)
        list(APPEND _basarisiz "${ad}: the refusal does not say '${metin}':\n${cikti}")
      endif()
    endif()
  endif()
endforeach()
if(_basarisiz)
  list(JOIN _basarisiz "\n" m)
  message(FATAL_ERROR "${m}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: every case as expected")
