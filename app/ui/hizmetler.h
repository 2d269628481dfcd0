// The page services the worker can ask for. Each is a thin, typed wrapper
// over a SayfaIstegi; the page glue performs it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/sayfa.h"

namespace tabvela::ui {

// ---- local storage: the "tabvela.*" keys ----------------------------------
// Reads come from the snapshot the page sent at boot (kept current by our own
// writes); writes update it at once and go through to localStorage. A key
// outside "tabvela." throws std::invalid_argument.
void depoYukle(std::map<std::string, std::string> anlikGoruntu);
std::optional<std::string> depoOku(const std::string& anahtar);
void depoYaz(const std::string& anahtar, const std::string& deger);
void depoSil(const std::string& anahtar);

// ---- documents and files --------------------------------------------------
// Prints a complete HTML document through a hidden frame (the browser's print dialog).
void yazdir(const std::string& htmlBelge);
// Prints it in a small window of its own (340 × 600) that prints after
// 250 ms; where no window may open, through the hidden frame. Ask for it
// in the tap's handler: the browser opens windows only while a tap counts.
void yazdirPencerede(const std::string& htmlBelge);
// Saves bytes as a file through a Blob link.
void indir(const std::string& dosyaAdi, const std::string& mimeTuru, std::string icerik);
// Saves text files packed into one zip container (deflated by the page's
// zip library), e.g. an .xlsx workbook; the contents must hold no NUL.
void zipIndir(const std::string& dosyaAdi, const std::string& mimeTuru,
              const std::vector<std::pair<std::string, std::string>>& dosyalar);

// The text files of a zip container (an .xlsx workbook's XML parts, the
// names ending .xml or .rels), unpacked by the page's zip library; rejects
// with the page's message when the bytes are no zip.
Soz<std::map<std::string, std::string>> zipAc(std::string icerik);

// ---- device ---------------------------------------------------------------
Soz<bool> panoyaYaz(const std::string& metin);
struct Konum {
  bool tamam = false;  // false: the page reported an error (hata says which)
  double enlem = 0, boylam = 0, dogruluk = 0;
  std::string hata;
};
// Watches the position until konumIzlemeyiBirak.
std::uint64_t konumIzle(ui::Islev<void(const Konum&)> her);
void konumIzlemeyiBirak(std::uint64_t izleme);
// Keeps the screen awake while acik (the page re-acquires the lock when it
// becomes visible again).
void ekranUyanik(bool acik);
void tamEkran(bool acik);
void swKaydet(const std::string& betikYolu);

// ---- the browser's own boxes (fallback of the dialog layer) ---------------
Soz<bool> tarayiciOnay(const std::string& metin);
void tarayiciUyari(const std::string& metin);

// ---- history (used by the router) -----------------------------------------
void gecmisEkle(const std::string& yol, int sira);      // pushState
void gecmisDegistir(const std::string& yol, int sira);  // replaceState
void gecmisGeri();                                       // history.back()
// Loads the page again (location.reload()), so every hook starts afresh.
void sayfayiYenile();

}  // namespace tabvela::ui
