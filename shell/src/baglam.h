// The built-in application context: everything the window layer needs to run
// the till, fixed at build time (identity, package, the "main" window, build
// and security settings, default icon, bridge grant) plus the asset set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/src/ayristirma.h"
#include "shell/src/erisim_tablosu.h"
#include "shell/src/varlik_kumesi.h"

namespace tabvela::kasa {

struct PencereAyari {
  std::string etiket;
  std::string baslangic;  // a path inside the assets
  std::string baslik;
  int genislik, yukseklik;  // restored inner size, logical pixels
  int enAzGenislik, enAzYukseklik;
  bool ortala = false;
  bool buyutulmus = false;
  bool baslangictaOlustur = true, gorunur = true, odakli = true, kenarlikli = true, golgeli = true;
  bool boyutlanabilir = true, buyutulebilir = true, kucultulebilir = true, kapatilabilir = true;
  bool tamEkran = false, saydam = false, hepUstte = false, hepAltta = false, gorevCubugundaGizli = false,
       yakalamayaKapali = false;
};

struct GuvenlikAyarlari {
  std::optional<std::string> icerikPolitikasi, gelistirmePolitikasi;  // none
  bool prototipDondur = false;
  bool politikaDegistirmeMuaf = false;
  bool varlikProtokolu = false;  // file-reading protocol, empty scope
  bool kopruNesnesiEnjekte = false;
};

struct Simge {
  int genislik, yukseklik;
  std::vector<uint8_t> rgba;
};

struct UygulamaBaglami {
  std::string kimlik, urunAdi, aciklama, paketAdi;
  std::vector<std::string> yazarlar;
  Surum surum;
  std::vector<PencereAyari> pencereler;
  Adres gelistirmeKaynagi;   // the dev server; loaded only by development builds
  std::string yayinKaynagi;  // the folder whose files became the asset set
  std::vector<std::string> paketSimgeleri;
  GuvenlikAyarlari guvenlik;
  std::optional<Simge> varsayilanSimge;
  std::vector<Izin> izinler;
  VarlikKumesi varliklar;
};

// The scheme the web view layers serve the asset set on.
inline constexpr const char* UYGULAMA_SEMASI = "tabvela";

// True in development builds (dev server and developer tools); release
// builds are compiled without it.
bool gelistirmeYapisi();

// The address a window loads: the dev server in development builds, else the
// start path on the app scheme ("tabvela://localhost/index.html").
std::string baslangicAdresi(const UygulamaBaglami& b, const PencereAyari& p);

// Builds the context; every failing parse or pattern compilation throws.
// A missing or unreadable icon only logs a warning.
UygulamaBaglami baglamOlustur(VarlikKumesi varliklar);

// Decodes the application icon at `boyut` × `boyut`; on failure logs
// "failed to load the default window icon from the application icon
// resource: <error>" and returns nullopt.
std::optional<Simge> simgeYukle(std::string_view png, int boyut);

}  // namespace tabvela::kasa
