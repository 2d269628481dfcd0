#include "app/data/profil/bilet_metni.h"

#include <algorithm>
#include <cmath>

#include "app/base/metin.h"
#include "app/base/utf8.h"
#include "app/data/servis_sirasi.h"

namespace tabvela::data::profil {
namespace {

using mutfak::FIS_GENISLIK;
using mutfak::karakterSayisi;

// The first n characters of the text.
std::string kes(std::string_view s, size_t n) {
  size_t i = 0, k = 0;
  while (i < s.size() && k < n) {
    base::utf8Oku(s, i);
    ++k;
  }
  return std::string(s.substr(0, i));
}
std::string bosluk(size_t n) { return std::string(n, ' '); }
std::string ortala(std::string_view s) {
  const std::string m = kes(s, FIS_GENISLIK);
  return bosluk((FIS_GENISLIK - karakterSayisi(m)) / 2) + m;
}
std::string cizgi() { return std::string(FIS_GENISLIK, '-'); }

std::string miktarMetni(double m) {
  if (std::floor(m) == m && std::fabs(m) < 1e15) return std::to_string(static_cast<long long>(m));
  std::string s = std::to_string(std::round(m * 1000) / 1000);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

bool ayniKalem(const BiletKalemi& a, const BiletKalemi& b) {
  return a.ad == b.ad && a.secimler == b.secimler && a.koltuk == b.koltuk && a.not_ == b.not_ && a.ikram == b.ikram &&
         a.sku == b.sku && a.servisSira == b.servisSira;
}

std::vector<BiletKalemi> duzenle(const std::vector<BiletKalemi>& kalemler, const BiletGorunum& v) {
  std::vector<BiletKalemi> o;
  for (const auto& k : kalemler) {
    if (v.birlestir) {
      auto it = std::find_if(o.begin(), o.end(), [&](const BiletKalemi& x) { return ayniKalem(x, k); });
      if (it != o.end()) {
        it->miktar += k.miktar;
        continue;
      }
    }
    o.push_back(k);
  }
  if (v.grubaGoreSirala)
    std::stable_sort(o.begin(), o.end(), [](const BiletKalemi& a, const BiletKalemi& b) {
      if (a.grupAd.has_value() != b.grupAd.has_value()) return a.grupAd.has_value();
      if (a.grupAd) {
        const int g = base::trKarsilastir(*a.grupAd, *b.grupAd);
        if (g != 0) return g < 0;
      }
      return base::trKarsilastir(a.ad, b.ad) < 0;
    });
  return o;
}

void kalemleriYaz(std::vector<std::string>& o, const std::vector<BiletKalemi>& kalemler, const BiletGorunum& v,
                  bool ayrac, bool skuBas) {
  bool ilk = true;
  for (const auto& k : kalemler) {
    if (ayrac && !ilk) o.push_back(cizgi());
    ilk = false;
    std::string ek;
    if (k.ikram) ek += "  (ikram)";
    if (v.koltuk && k.koltuk && !k.koltuk->empty()) ek += "  Koltuk " + *k.koltuk;
    const std::string sku = skuBas && k.sku && !k.sku->empty() ? *k.sku + " " : "";
    const std::string bas = miktarMetni(k.miktar) + "x " + sku + k.ad;
    const size_t ekUzunluk = std::min(karakterSayisi(ek), FIS_GENISLIK);
    o.push_back(kes(bas, FIS_GENISLIK - ekUzunluk) + kes(ek, FIS_GENISLIK));
    for (const auto& s : k.secimler)
      o.push_back(kes(s.rfind("# ", 0) == 0 ? "  " + s : "  · " + s, FIS_GENISLIK));
    if (k.not_ && !k.not_->empty()) o.push_back(kes("  >> " + *k.not_, FIS_GENISLIK));
  }
}

// Lines in course order (no course first), each course under its heading
// once any line has a course; the order within a course is kept.
void kurslaYaz(std::vector<std::string>& o, std::vector<BiletKalemi> kalemler, const BiletGorunum& v,
               const mutfak::MerkezBiletAyar& m) {
  std::stable_sort(kalemler.begin(), kalemler.end(),
                   [](const BiletKalemi& a, const BiletKalemi& b) { return a.servisSira < b.servisSira; });
  const bool kursVar = std::any_of(kalemler.begin(), kalemler.end(), [](const BiletKalemi& k) { return k.servisSira > 0; });
  if (!kursVar) return kalemleriYaz(o, kalemler, v, v.ayrac, m.skuBas);
  for (size_t i = 0; i < kalemler.size();) {
    size_t j = i;
    while (j < kalemler.size() && kalemler[j].servisSira == kalemler[i].servisSira) ++j;
    if (i) o.push_back(cizgi());
    o.push_back(ortala("— " + siraAdi(kalemler[i].servisSira) + " —"));
    kalemleriYaz(o, {kalemler.begin() + i, kalemler.begin() + j}, v, v.ayrac, m.skuBas);
    i = j;
  }
}

}  // namespace

std::vector<std::string> kelimeSar(std::string_view metin, size_t genislik) {
  std::vector<std::string> o;
  std::string satir;
  size_t i = 0;
  while (i < metin.size()) {
    while (i < metin.size() && metin[i] == ' ') ++i;
    size_t j = metin.find(' ', i);
    if (j == std::string_view::npos) j = metin.size();
    std::string kelime(metin.substr(i, j - i));
    i = j;
    if (kelime.empty()) continue;
    if (karakterSayisi(kelime) > genislik) kelime = kes(kelime, genislik);
    const size_t n = karakterSayisi(satir);
    if (satir.empty()) {
      satir = kelime;
    } else if (n + 1 + karakterSayisi(kelime) <= genislik) {
      satir += " " + kelime;
    } else {
      o.push_back(satir);
      satir = kelime;
    }
  }
  if (!satir.empty()) o.push_back(satir);
  return o;
}

std::string biletMetni(const BiletGirdisi& g, const BiletGorunum& v, const mutfak::MerkezBiletAyar& m) {
  std::vector<std::string> o(static_cast<size_t>(std::clamp<int64_t>(m.ustBosluk, 0, 10)), "");
  if (g.yenidenBasim) {
    o.push_back(ortala("*** YENİDEN BASIM ***"));
    o.push_back("");
  }
  o.push_back(ortala(base::trBuyuk(g.merkezAd)));
  o.push_back(cizgi());
  const std::string masa = kes(g.masa, 27);
  const std::string saat = kes(g.saat, 5);
  o.push_back(masa + bosluk(27 - karakterSayisi(masa)) + bosluk(5 - karakterSayisi(saat)) + saat);
  if (v.salonAdi && g.salonAd && !g.salonAd->empty()) o.push_back(kes(*g.salonAd, FIS_GENISLIK));
  if (v.siparisProfili && g.siparisProfili && !g.siparisProfili->empty()) o.push_back(kes(*g.siparisProfili, FIS_GENISLIK));
  if (v.kisiSayisi && g.kisiSayisi > 0) o.push_back(std::to_string(g.kisiSayisi) + " kişi");
  if (g.siparisNo && !g.siparisNo->empty()) o.push_back(kes("Sipariş no: " + *g.siparisNo, FIS_GENISLIK));
  if (g.musteriAd && !g.musteriAd->empty()) o.push_back(kes("Müşteri: " + *g.musteriAd, FIS_GENISLIK));
  if (m.teslimatBilgisi && (v.musteriAdresi || g.paket) && g.musteriAdres)
    for (auto& s : kelimeSar(*g.musteriAdres)) o.push_back(std::move(s));
  o.push_back(cizgi());
  if (m.kursaGoreSirala) kurslaYaz(o, duzenle(g.kalemler, v), v, m);
  else kalemleriYaz(o, duzenle(g.kalemler, v), v, v.ayrac, m.skuBas);
  if (v.kursGecmisi && !g.oncekiKalemler.empty()) {
    o.push_back(cizgi());
    o.push_back(ortala("— önceki sıralar —"));
    kalemleriYaz(o, duzenle(g.oncekiKalemler, v), v, false, m.skuBas);
  }
  o.push_back(cizgi());
  o.push_back(ortala("MALİ DEĞERİ YOKTUR-"));
  o.push_back(ortala("FİŞ YERİNE GEÇMEZ"));
  std::string s;
  for (size_t i = 0; i < o.size(); ++i) s += (i ? "\n" : "") + o[i];
  return s;
}

std::vector<BasilacakBilet> merkezBiletleri(const BiletGirdisi& g, const BiletGorunum& v,
                                            const mutfak::MerkezBiletAyar& m) {
  const auto bilet = [&](const BiletGirdisi& x) { return BasilacakBilet{biletMetni(x, v, m), m.yaziBoyu, m.kalinCizgi, m.cekmeceAc}; };
  if (!m.kalemBasinaBilet) return {bilet(g)};
  std::vector<BiletKalemi> kalemler = duzenle(g.kalemler, v);
  if (m.kursaGoreSirala)
    std::stable_sort(kalemler.begin(), kalemler.end(),
                     [](const BiletKalemi& a, const BiletKalemi& b) { return a.servisSira < b.servisSira; });
  std::vector<BasilacakBilet> o;
  BiletGirdisi tek = g;
  // The earlier courses belong to the send, not to each of its lines.
  tek.oncekiKalemler.clear();
  for (const auto& k : kalemler) {
    tek.kalemler = {k};
    o.push_back(bilet(tek));
  }
  return o;
}

BiletGirdisi ornekBilet() {
  BiletGirdisi g{.merkezAd = "Mutfak",
                 .masa = "Masa 7",
                 .saat = "19:42",
                 .salonAd = "Bahçe",
                 .siparisProfili = "Masada",
                 .kisiSayisi = 3,
                 .musteriAdres = "Atatürk Cad. No: 12 Daire 4, Kadıköy / İstanbul"};
  g.kalemler = {
      {.ad = "Cheeseburger", .miktar = 2, .koltuk = "1", .grupAd = "Yiyecek", .secimler = {"ekstra peynir"}, .not_ = "az pişmiş"},
      {.ad = "Ayran", .miktar = 3, .koltuk = "2", .grupAd = "İçecek"},
      {.ad = "Cheeseburger", .miktar = 1, .koltuk = "1", .grupAd = "Yiyecek", .secimler = {"ekstra peynir"}, .not_ = "az pişmiş"},
      {.ad = "Limonata", .miktar = 1, .koltuk = "2", .grupAd = "İçecek", .ikram = true},
  };
  g.oncekiKalemler = {{.ad = "Mercimek çorbası", .miktar = 3, .grupAd = "Yiyecek"}};
  return g;
}

mutfak::FisGirdisi ornekFis(const FisGorunum& gorunum) {
  mutfak::FisGirdisi f;
  f.kip = "satis";
  f.isletme = "Demo Kafe-Bar";
  f.gorunum = gorunum;
  f.masa = "Masa 7";
  f.kisiSayisi = 3;
  f.musteri = "Ayşe Yılmaz";
  f.musteriAdres = "Atatürk Cad. No: 12 Daire 4, Kadıköy / İstanbul";
  f.siparisProfili = "Masada";
  f.tarih = "25.09.2026 19:42";
  f.kalemler = {{.ad = "Cheeseburger", .adet = 3, .tutar = 54'000, .secenekler = {{"ekstra peynir", 500}}},
                {.ad = "Ayran", .adet = 3, .tutar = 10'500},
                {.ad = "Limonata", .adet = 1, .tutar = 0, .ikram = true}};
  f.araToplam = f.net = f.odenen = 64'500;
  f.kdvDokum = {{10, 5'864}};
  return f;
}

}  // namespace tabvela::data::profil
