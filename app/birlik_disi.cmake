# Files compiled on their own, outside their target's batches: each keeps a
# local helper whose name another file of its batch uses too (see
# app/CMakeLists.txt).
set(TABVELA_BIRLIK_DISI
  data/adisyon/kalem_islemleri.cpp
  data/katalog/vergi_yazmalari.cpp
  data/menu/menu_kopya.cpp
  data/odeme/kapali_listeler.cpp
  data/odeme/mali_islemleri.cpp
  data/odeme/odeme_islemleri.cpp
  screens/adisyon/satir_islemleri.cpp
  screens/adisyon/satir_sayfalari.cpp
  screens/ayarlar/menuler.cpp
  screens/ayarlar/zamanli_olaylar.cpp
  screens/giris/login.cpp
  screens/giris/sifre_yenile.cpp
  screens/kasa/kasa_cekmecesi.cpp
  screens/kasa/kasa_kapanis_modal.cpp
  screens/katalog/gorsel_kutusu.cpp
  screens/katalog/kombo_ekrani.cpp
  screens/katalog/kombo_yapisi.cpp
  screens/katalog/secenek_ekrani.cpp
  screens/katalog/secenek_formlari.cpp
  screens/katalog/secenek_grubu_ekrani.cpp
  screens/katalog/uretim_talimati_ekrani.cpp
  screens/katalog/uretim_talimatlari.cpp
  screens/katalog/urun_grubu_ekrani.cpp
  screens/katalog/urun_listesi_ekrani.cpp
  screens/muhasebe/muhasebe_grubu_ekrani.cpp
  screens/muhasebe/vergi_ekrani.cpp
  screens/muhasebe/vergi_orani_sheet.cpp
  screens/mutfak/kasa_cekmeceleri.cpp
  screens/odeme/yontem_formu.cpp
  screens/sanal_okc/kurallar.cpp
)
list(TRANSFORM TABVELA_BIRLIK_DISI PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
if(TABVELA_BIRLIK_DISI)
  # Source properties belong to the folder that defines the target.
  set_source_files_properties(${TABVELA_BIRLIK_DISI} DIRECTORY
    ${CMAKE_CURRENT_SOURCE_DIR}/screens ${CMAKE_CURRENT_SOURCE_DIR}/screens/adisyon ${CMAKE_CURRENT_SOURCE_DIR}/screens/katalog
    ${CMAKE_CURRENT_SOURCE_DIR}/screens/odeme ${CMAKE_CURRENT_SOURCE_DIR}/data/adisyon
    ${CMAKE_CURRENT_SOURCE_DIR}/data/odeme ${CMAKE_CURRENT_SOURCE_DIR}/data/menu ${CMAKE_CURRENT_SOURCE_DIR}/data/katalog
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
