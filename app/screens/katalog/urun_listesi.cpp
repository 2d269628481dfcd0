#include "app/screens/katalog/urun_listesi.h"

#include <algorithm>
#include <tuple>

#include "app/base/csv.h"
#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::screens::katalog {
namespace {

std::string rakamVeVirgul(std::string_view s) {
  std::string o;
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == ',') o += c;
  return o;
}

bool icerir(std::string_view metin, std::string_view parca) { return metin.find(parca) != std::string_view::npos; }

bool kesisir(const std::set<std::string>& a, const std::set<std::string>& b) {
  for (const auto& x : a)
    if (b.count(x)) return true;
  return false;
}

}  // namespace

std::string fiyatYapisi(const ListeSatiri& s) {
  if (s.fiyatTipi == "fiyatsiz" || s.fiyatTipi == "acik") return s.fiyatTipi;
  return s.listeFiyatSayisi > 0 ? "coklu" : "tek";
}

bool aramaEslesir(const ListeSatiri& s, std::string_view sorgu) {
  const std::string q = base::trKucuk(sorgu);
  if (base::kirp(q).empty()) return true;
  if (icerir(base::trKucuk(s.ad), q)) return true;
  if (s.sku && icerir(base::trKucuk(*s.sku), q)) return true;
  if (s.barkod && icerir(*s.barkod, base::kirp(sorgu))) return true;
  const std::string qr = rakamVeVirgul(sorgu);
  return !qr.empty() && s.fiyat && icerir(rakamVeVirgul(base::formatKurus(*s.fiyat)), qr);
}

bool satirEslesir(const ListeSatiri& s, const Filtreler& f) {
  if (!f.tip.empty() && !f.tip.count(s.tip)) return false;
  if (!f.muhasebe.empty() && (s.secenekGrubu || !s.grupId || !f.muhasebe.count(*s.grupId))) return false;
  if (!f.menu.empty() && (!s.butonSayisi || !kesisir(s.menuler, f.menu))) return false;
  if (!f.istatistik.empty()) {
    if (s.secenekGrubu) return false;
    const bool yok = f.istatistik.count(ISTATISTIK_YOK) && s.etiketler.empty();
    if (!yok && !kesisir(s.etiketler, f.istatistik)) return false;
  }
  if (!f.fiyatYapi.empty() && (s.secenekGrubu || !f.fiyatYapi.count(fiyatYapisi(s)))) return false;
  return aramaEslesir(s, f.arama);
}

void sirala(std::vector<const ListeSatiri*>& satirlar, SiraKolonu kolon, bool artan) {
  const auto once = [&](const ListeSatiri* a, const ListeSatiri* b) {
    const auto karsilastir = [&](auto degerA, auto degerB, auto fark) {
      if (!degerA != !degerB) return static_cast<bool>(degerA);  // a value before none, either way
      if (!degerA) return false;
      const int f = fark(*degerA, *degerB);
      return artan ? f < 0 : f > 0;
    };
    const auto sayi = [](int64_t x, int64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (kolon) {
      case SiraKolonu::fiyat: return karsilastir(a->fiyat, b->fiyat, sayi);
      case SiraKolonu::maliyet: return karsilastir(a->maliyet, b->maliyet, sayi);
      case SiraKolonu::muhasebe: {
        const auto ad = [](const ListeSatiri* s) { return s->grupAd.empty() ? std::nullopt : std::optional(s->grupAd); };
        return karsilastir(ad(a), ad(b), [](const std::string& x, const std::string& y) { return base::trKarsilastir(x, y); });
      }
      default: {
        const int f = base::trKarsilastir(a->ad, b->ad);
        return artan ? f < 0 : f > 0;
      }
    }
  };
  std::stable_sort(satirlar.begin(), satirlar.end(), once);
}

std::string fiyatHucresi(const ListeSatiri& s) {
  if (s.fiyatTipi == "acik") return "Satışta girilir";
  if (s.fiyatTipi == "fiyatsiz") return "Fiyatsız";
  if (!s.fiyat) return "";
  std::string o = base::formatKurus(*s.fiyat);
  if (s.listeFiyatSayisi > 0) o += "  +" + std::to_string(s.listeFiyatSayisi);
  return o;
}

std::string sayfaMetni(size_t ilk, size_t son, size_t toplam) {
  if (!toplam) return "0 kayıt";
  return std::to_string(ilk) + " - " + std::to_string(son) + " / " + std::to_string(toplam) + " kayıt";
}

const Uyelik* ilkUyelik(const std::vector<Uyelik>& u) {
  const Uyelik* o = nullptr;
  for (const auto& x : u) {
    if (!o) {
      o = &x;
      continue;
    }
    const int f = base::trKarsilastir(x.ustAd, o->ustAd);
    if (f < 0 || (f == 0 && std::tie(x.sira, x.id) < std::tie(o->sira, o->id))) o = &x;
  }
  return o;
}

std::string aktarimTutari(int64_t kurus) { return base::tlMetin(kurus); }

const AktarimKolonu AKTARIM_KOLONLARI[17] = {
    {"sku", "SKU"},
    {"ad", "Ürün adı"},
    {"tip", "Tip"},
    {"grup", "Muhasebe grubu"},
    {"fiyat", "Fiyat"},
    {"maliyet", "Maliyet"},
    {"minmax", "Min - Max"},
    {"ustSku", "Üst SKU"},
    {"ekFiyat", "Ek fiyat"},
    {"servis", "Servis sırası"},
    {"istatistik", "İstatistik kategorisi"},
    {"menuEkran", "Menü / Ekran"},
    {"posAd", "POS buton adı"},
    {"posRenk", "Buton rengi"},
    {"barkod", "Barkod"},
    {"birim", "Birim"},
    {"talimat", "Üretim talimatı"},
};

std::string csvExcel(const std::vector<std::vector<std::string>>& satirlar) { return base::csvMetni(satirlar); }

std::string csvUtf8(const std::vector<std::vector<std::string>>& satirlar) {
  std::string o;
  for (size_t i = 0; i < satirlar.size(); ++i) {
    if (i) o += '\n';
    for (size_t j = 0; j < satirlar[i].size(); ++j) {
      if (j) o += ',';
      o += base::kacir(satirlar[i][j]);
    }
  }
  return o;
}

}  // namespace tabvela::screens::katalog
