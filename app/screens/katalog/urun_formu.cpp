/*
 * Moves a product between its stored record, the editable form and the columns of a save.
 * formuDoldur turns nullable columns into plain text and switches with defaults, formuDenetle
 * tells which required fields are missing, and formAlanlari trims and converts the form back. The
 * functions share no state. formAlanlari does not repeat the check, so a caller has to run
 * formuDenetle first if an incomplete form must not be written.
 */
#include "app/screens/katalog/urun_formu.h"

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/screens/adisyon/urun_arama.h"

namespace tabvela::screens::katalog {
namespace dk = data::katalog;

namespace {
// A missing column takes the default v; a present one is true for any number other than 0.
bool b(const data::Satir& s, const char* k, bool v) { return s.sayi(k).value_or(v ? 1 : 0) != 0; }
// Blank text becomes no value, so a field holding only spaces is stored like an empty one.
std::optional<std::string> bosOlmayan(std::string_view s) {
  const auto k = base::kirp(s);
  if (k.empty()) return std::nullopt;
  return std::string(k);
}
// std::to_string writes six decimals: 2.5 gives "2.500000", then "2.5", then "2,5". For 10 the
// zeros are cut only as far as the point, which goes next, leaving "10".
std::string ondalikMetni(double v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  for (auto& ch : s)
    if (ch == '.') ch = ',';
  return s;
}
}  // namespace

UrunFormu formuDoldur(const data::Satir& u) {
  UrunFormu f;
  f.ad = u.metin("ad").value_or("");
  f.fiyatTipi = u.metin("fiyat_tipi").value_or("sabit");
  // An unknown price type is treated as a fixed price, which makes formuDenetle ask for an amount.
  if (f.fiyatTipi != "acik" && f.fiyatTipi != "fiyatsiz") f.fiyatTipi = "sabit";
  const int64_t fiyat = u.sayi("fiyat").value_or(0);
  // A price of 0 or less opens as an empty field, not as "0".
  f.fiyat = fiyat > 0 ? base::kurusToInput(fiyat) : "";
  f.grupId = u.metin("muhasebe_grup_id").value_or("");
  f.prep = dk::hazirlikAcilisi(u.metin("prep_station"));
  f.birim = u.metin("birim").value_or("adet");
  f.stokTakip = b(u, "stok_takip", false);
  f.stokSatisDusmez = b(u, "stok_satis_dusmez", false);
  // The column may hold an integer or a floating-point number. Null leaves the field empty, while
  // a value of another type shows as 0.
  if (const auto& k = u["kritik_stok"]; !data::bosMu(k))
    f.kritikStok = ondalikMetni(std::holds_alternative<double>(k) ? std::get<double>(k)
                                : std::holds_alternative<int64_t>(k) ? static_cast<double>(std::get<int64_t>(k)) : 0);
  f.sku = u.metin("sku").value_or("");
  f.barkodlar = adisyon::barkodCoz(u.metin("barkod").value_or(""));
  f.posAd = u.metin("pos_ad").value_or("");
  f.posRenk = u.metin("pos_renk");
  f.uretimAd = u.metin("uretim_ad").value_or("");
  f.uretimTekSatir = b(u, "uretim_tek_satir", true);
  f.altUrun = b(u, "tek_basina_satilmaz", false);
  f.stokSayac = b(u, "combo_stok_sayac", false);
  f.servisDevam = b(u, "servis_sirasi_devam", false);
  f.servisSira = u.sayi("servis_sira");
  f.indirim = b(u, "indirim_edilebilir", true);
  f.ikram = b(u, "ikram_edilebilir", true);
  f.adDegisir = b(u, "ad_degistirilebilir", false);
  f.araToplam = b(u, "once_ara_toplam", false);
  f.kisiSayisi = b(u, "kisi_sayisina_bagli", false);
  f.alkollu = b(u, "alkollu", false);
  f.damga = b(u, "damga_kazandirir", false);
  return f;
}

FormDenetimi formuDenetle(const UrunFormu& f) {
  FormDenetimi d;
  d.adEksik = base::kirp(f.ad).empty();
  d.fiyatEksik = f.fiyatTipi == "sabit" && base::parseTLtoKurus(f.fiyat) <= 0;
  d.grupEksik = f.grupId.empty();
  return d;
}

dk::UrunAlanlari formAlanlari(const UrunFormu& f, const KayitBaglami& k) {
  dk::UrunAlanlari a;
  a.ad = std::string(base::kirp(f.ad));
  a.fiyatTipi = f.fiyatTipi;
  // Only a fixed price is written. Text left in the price field after switching the type is
  // ignored and 0 is stored.
  a.fiyat = f.fiyatTipi == "sabit" ? base::parseTLtoKurus(f.fiyat) : 0;
  a.muhasebeGrupId = f.grupId;
  a.kdvOrani = dk::kaydedilecekKdv(k.profilOrani, k.ruhsatTuru, k.mevcutKdv);
  // The current category is the starting value and stays when there is no group name or no match.
  // With several categories of the same name the first in the list wins.
  a.categoryId = k.mevcutKategori;
  if (k.grupAdi) {
    const std::string aranan = base::trKucuk(base::kirp(*k.grupAdi));
    for (const auto& [id, ad] : k.kategoriler)
      if (base::trKucuk(base::kirp(ad)) == aranan) {
        a.categoryId = id;
        break;
      }
  }
  a.prepStation = f.prep;
  a.birim = f.birim;
  a.stokTakip = f.stokTakip;
  // The switch keeps its position in the form while stock tracking is off, but it is stored as
  // false then.
  a.stokSatisDusmez = f.stokTakip && f.stokSatisDusmez;
  a.kritikStok = dk::kritikStokDegeri(f.stokTakip, f.kritikStok);
  a.sku = bosOlmayan(f.sku);
  a.barkod = adisyon::barkodBirlestir(f.barkodlar);
  a.posAd = bosOlmayan(f.posAd);
  a.posRenk = f.posRenk;
  a.uretimAd = bosOlmayan(f.uretimAd);
  // 24 code points take at most 4 bytes each in UTF-8, 96 together, so a name within that cap is
  // not shortened here.
  if (a.uretimAd && a.uretimAd->size() > 96) a.uretimAd->resize(96);  // byte guard; the field caps 24 characters
  a.uretimTekSatir = f.uretimTekSatir;
  a.tekBasinaSatilmaz = f.altUrun;
  a.servisSira = f.servisSira;
  a.servisSirasiDevam = f.servisDevam;
  a.comboStokSayac = f.stokSayac;
  a.indirimEdilebilir = f.indirim;
  a.ikramEdilebilir = f.ikram;
  a.adDegistirilebilir = f.adDegisir;
  a.kisiSayisinaBagli = f.kisiSayisi;
  a.onceAraToplam = f.araToplam;
  a.alkollu = f.alkollu;
  return a;
}

}  // namespace tabvela::screens::katalog
