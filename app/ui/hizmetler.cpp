/*
 * Turns typed calls into named requests to the page. Calls that need no answer go out through
 * sayfayaBildir, those that do go through sayfayaSor and have the reply mapped into a typed
 * promise, and the position watch stays subscribed through sayfayaAboneOl. Storage reads are
 * answered from a map held here without asking the page, so depoYukle has to fill it before the
 * first read. Storage writes change that map first and then notify the page.
 */
#include "app/ui/hizmetler.h"

#include <cstdlib>
#include <stdexcept>

namespace tabvela::ui {
namespace {

// One map for the whole process, built on first use; depoYukle replaces its contents rather than
// merging into them.
std::map<std::string, std::string>& depo() {
  static std::map<std::string, std::string> d;
  return d;
}
void anahtarDenetle(const std::string& a) {
  // 8 is the length of "tabvela.", so the bare prefix is refused while "tabvela.x" passes.
  if (a.rfind("tabvela.", 0) != 0 || a.size() == 8)
    throw std::invalid_argument("yerel depo anahtarı \"tabvela.\" ile başlamalı: " + a);
}
// Folds an error and a negative answer alike into false, so the caller gets a plain yes or no and
// no rejection to handle.
Soz<bool> tamamMi(Soz<Yanit> s) {
  Soz<bool> b;
  s.sonra([b](const Soz<Yanit>& y) { b.coz(!y.hataliMi() && y.deger().tamam); });
  return b;
}

}  // namespace

void depoYukle(std::map<std::string, std::string> g) {
  // Foreign keys in the snapshot are dropped silently, where the accessors below throw on them.
  std::erase_if(g, [](const auto& kv) { return kv.first.rfind("tabvela.", 0) != 0; });
  depo() = std::move(g);
}
std::optional<std::string> depoOku(const std::string& a) {
  anahtarDenetle(a);
  auto it = depo().find(a);
  if (it == depo().end()) return std::nullopt;
  return it->second;
}
void depoYaz(const std::string& a, const std::string& d) {
  // The check comes before any change, so a refused key leaves both the map and the page
  // untouched.
  anahtarDenetle(a);
  depo()[a] = d;
  sayfayaBildir({.ad = "depo", .alanlar = {{"islem", "yaz"}, {"anahtar", a}, {"deger", d}}});
}
void depoSil(const std::string& a) {
  anahtarDenetle(a);
  depo().erase(a);
  sayfayaBildir({.ad = "depo", .alanlar = {{"islem", "sil"}, {"anahtar", a}}});
}

void yazdir(const std::string& h) { sayfayaBildir({.ad = "yazdir", .alanlar = {{"html", h}}}); }
void yazdirPencerede(const std::string& h) {
  sayfayaBildir({.ad = "yazdir", .alanlar = {{"html", h}, {"pencere", "1"}}});
}
void indir(const std::string& ad, const std::string& tur, std::string icerik) {
  sayfayaBildir({.ad = "indir", .alanlar = {{"dosyaAdi", ad}, {"tur", tur}}, .govde = std::move(icerik)});
}

void zipIndir(const std::string& ad, const std::string& tur, const std::vector<std::pair<std::string, std::string>>& dosyalar) {
  std::string yollar, govde;
  // Paths and contents are joined in the same order, which lets them be paired by position.
  // Separators go between entries only: files a and b give the paths "a\nb" and two contents split
  // by one NUL. A path with a newline or a content with a NUL would shift the pairing.
  for (size_t i = 0; i < dosyalar.size(); ++i) {
    if (i) {
      yollar += '\n';
      govde += '\0';
    }
    yollar += dosyalar[i].first;
    govde += dosyalar[i].second;
  }
  sayfayaBildir({.ad = "zipIndir", .alanlar = {{"dosyaAdi", ad}, {"tur", tur}, {"yollar", yollar}}, .govde = std::move(govde)});
}

Soz<std::map<std::string, std::string>> zipAc(std::string icerik) {
  Soz<std::map<std::string, std::string>> o;
  sayfayaSor({.ad = "zipAc", .govde = std::move(icerik)}).sonra([o](const Soz<Yanit>& y) {
    // A failed request passes its own error on; an answer without tamam becomes a runtime_error
    // carrying the page's text, or a default when that is empty.
    if (y.hataliMi()) return o.reddet(y.hata());
    if (!y.deger().tamam) {
      const std::string m = y.deger().al("hata");
      return o.reddet(std::make_exception_ptr(std::runtime_error(m.empty() ? "Dosya açılamadı." : m)));
    }
    // On success the answer's fields are the files themselves, name to content.
    std::map<std::string, std::string> d(y.deger().alanlar.begin(), y.deger().alanlar.end());
    o.coz(std::move(d));
  });
  return o;
}

Soz<bool> panoyaYaz(const std::string& m) { return tamamMi(sayfayaSor({.ad = "pano", .alanlar = {{"metin", m}}})); }

std::uint64_t konumIzle(ui::Islev<void(const Konum&)> her) {
  // The callback moves into the subscription's closure, and the number returned is the one
  // konumIzlemeyiBirak needs.
  return sayfayaAboneOl({.ad = "konum"}, [her = std::move(her)](const Yanit& y) {
    Konum k;
    k.tamam = y.tamam;
    k.hata = y.al("hata");
    // atof yields 0 for text that holds no number, so check tamam before using a coordinate: 0, 0
    // is also a real place.
    k.enlem = std::atof(y.al("enlem").c_str());
    k.boylam = std::atof(y.al("boylam").c_str());
    k.dogruluk = std::atof(y.al("dogruluk").c_str());
    her(k);
  });
}
void konumIzlemeyiBirak(std::uint64_t no) {
  // Ending the subscription here first keeps a position already on its way from reaching the
  // callback; the page is then told to stop, by the same number.
  sayfaAboneligiBitir(no);
  sayfayaBildir({.ad = "konumBirak", .alanlar = {{"izleme", std::to_string(no)}}});
}
void ekranUyanik(bool acik) { sayfayaBildir({.ad = "uyanik", .alanlar = {{"acik", acik ? "1" : "0"}}}); }
void tamEkran(bool acik) { sayfayaBildir({.ad = "tamEkran", .alanlar = {{"acik", acik ? "1" : "0"}}}); }
void swKaydet(const std::string& yol) { sayfayaBildir({.ad = "sw", .alanlar = {{"yol", yol}}}); }

Soz<bool> tarayiciOnay(const std::string& m) {
  Soz<bool> b;
  sayfayaSor({.ad = "onay", .alanlar = {{"metin", m}}}).sonra([b](const Soz<Yanit>& y) {
    // Only the text "1" counts as consent; an error reads as a refusal.
    b.coz(!y.hataliMi() && y.deger().al("sonuc") == "1");
  });
  return b;
}
void tarayiciUyari(const std::string& m) { sayfayaBildir({.ad = "uyari", .alanlar = {{"metin", m}}}); }

void gecmisEkle(const std::string& yol, int sira) {
  sayfayaBildir({.ad = "gecmis", .alanlar = {{"islem", "ekle"}, {"yol", yol}, {"sira", std::to_string(sira)}}});
}
void gecmisDegistir(const std::string& yol, int sira) {
  sayfayaBildir({.ad = "gecmis", .alanlar = {{"islem", "degistir"}, {"yol", yol}, {"sira", std::to_string(sira)}}});
}
void gecmisGeri() { sayfayaBildir({.ad = "gecmis", .alanlar = {{"islem", "geri"}}}); }
void sayfayiYenile() { sayfayaBildir({.ad = "gecmis", .alanlar = {{"islem", "yenile"}}}); }

}  // namespace tabvela::ui
