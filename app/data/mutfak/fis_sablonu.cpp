#include "app/data/mutfak/fis_sablonu.h"

#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::mutfak {

using okuma::metinVeyaBos;

FisSablonSatiri fisSablonSatiriCevir(const Satir& s) {
  FisSablonSatiri o;
  o.id = metinVeyaBos(s, "id");
  o.kip = metinVeyaBos(s, "kip");
  o.bolge = metinVeyaBos(s, "bolge");
  o.sira = s.sayi("sira").value_or(0);
  o.metin = metinVeyaBos(s, "metin");
  if (auto h = s.metin("hiza"); h && !h->empty()) o.hiza = *h;
  o.kalin = bayrakCoz(s["kalin"], false);
  o.ciftGenislik = bayrakCoz(s["cift_genislik"], false);
  o.ciftYukseklik = bayrakCoz(s["cift_yukseklik"], false);
  o.buyukHarf = bayrakCoz(s["buyuk_harf"], false);
  o.unvanKullan = bayrakCoz(s["unvan_kullan"], false);
  return o;
}

const tanim::OkumaTanimi FIS_SABLON_SATIRLARI{
    {"fis_sablon_satirlari",
     "id, kip, bolge, sira, metin, hiza, kalin, cift_genislik, cift_yukseklik, buyuk_harf, unvan_kullan",
     "kip, bolge, sira"},
    {{"tur", tanim::KosulTuru::Esit, std::string("metin")}},
    tanim::SIK_ARALIK_MS,
    "useFisSablonu.satirlar"};
const tanim::OkumaTanimi ISLETME_KUNYESI{
    {"businesses", "ad, unvan, adres, telefon, vergi_dairesi, vergi_no, mersis_no, web_sitesi", "", false, 1, "id"},
    {}, tanim::SIK_ARALIK_MS, "useFisSablonu.kunye"};

FisSablonu useFisSablonuSonucu(const Satirlar& satirlar, const Satirlar& kunye, bool isLoading) {
  FisSablonu o;
  o.isLoading = isLoading;
  for (const auto& s : satirlar) o.satirlar.push_back(fisSablonSatiriCevir(s));
  if (!kunye.empty()) {
    const Satir& k = kunye.front();
    o.kunye = IsletmeKunyesi{k.metin("ad"),       k.metin("unvan"),    k.metin("adres"),     k.metin("telefon"),
                             k.metin("vergi_dairesi"), k.metin("vergi_no"), k.metin("mersis_no"), k.metin("web_sitesi")};
  }
  return o;
}

FisSablonu useFisSablonu(ui::Ctx& c) {
  const auto satirlar = tanim::useOkuma(c, FIS_SABLON_SATIRLARI);
  const auto kunye = tanim::useOkuma(c, ISLETME_KUNYESI);
  return useFisSablonuSonucu(satirlar.data, kunye.data, satirlar.isLoading || kunye.isLoading);
}

std::string sablonKipi(std::string_view belgeTuru) { return belgeTuru == "satis" ? "normal" : "on_hesap"; }

std::optional<KurulmusFisSablonu> fisSablonuKur(const std::vector<FisSablonSatiri>& satirlar,
                                                const std::optional<IsletmeKunyesi>& kunye, std::string_view kip) {
  if (!kunye) return std::nullopt;
  KurulmusFisSablonu o{{}, {}, *kunye};
  bool var = false;
  for (const auto& s : satirlar) {
    if (s.kip != kip) continue;
    var = true;
    if (s.bolge == "baslik") o.baslik.push_back(s);
    else if (s.bolge == "dipnot") o.dipnot.push_back(s);
  }
  if (!var) return std::nullopt;
  if (o.baslik.empty()) {
    FisSablonSatiri ad;
    ad.kip = std::string(kip);
    ad.bolge = "baslik";
    ad.metin = "@ISLETME@";
    o.baslik.push_back(std::move(ad));
  }
  return o;
}

}  // namespace tabvela::data::mutfak
