#include "app/screens/adisyon/kisi_sayisi.h"

#include <map>

namespace tabvela::screens::adisyon {

KisiAyari kisiAyari(const std::vector<data::adisyon::TabKalemi>& kalemler, const std::set<std::string>& kisiyeBagli,
                    int64_t n, bool kapili) {
  struct Ana {
    std::string id, ad;
    bool gonderilmemis = false;
  };
  std::vector<std::string> sira;                  // products in bill order
  std::map<std::string, std::vector<Ana>> analar;  // product → its main lines in bill order
  std::map<std::string, std::vector<std::string>> cocuklar;  // main line → its option rows
  for (const auto& k : kalemler) {
    const std::string id = k.id.value_or("");
    if (const auto ust = k.modifierParentId) {
      cocuklar[*ust].push_back(id);
      continue;
    }
    const auto urun = k.productId;
    if (!urun || !kisiyeBagli.count(*urun) || k.comboAd) continue;
    const bool yeni = kapili ? !k.gonderildiAt : k.durum.value_or("") == "yeni";
    if (!analar.count(*urun)) sira.push_back(*urun);
    analar[*urun].push_back({id, k.urunAd.value_or(""), yeni});
  }
  KisiAyari a;
  for (const auto& urun : sira) {
    const auto& v = analar[urun];
    const int64_t d = n - static_cast<int64_t>(v.size());
    if (d > 0) a.eklenecek.push_back({urun, static_cast<int>(d)});
    int64_t kalan = -d;
    for (auto it = v.rbegin(); it != v.rend() && kalan > 0; ++it) {
      if (!it->gonderilmemis) continue;
      a.iptal.push_back(it->id);
      for (const auto& c : cocuklar[it->id]) a.iptal.push_back(c);
      --kalan;
    }
    if (kalan > 0) a.kalanlar.push_back(std::to_string(kalan) + " × " + v.front().ad);
  }
  return a;
}

KisiBekleme kisiSayisiBekler(const KisiDokunusu& d) {
  if (d.kisi > 0 || d.acikMiktar) return KisiBekleme::Yok;
  if (d.kisiBasi && d.tusAdet <= 1 && !d.adisyonda) return KisiBekleme::KisiBasi;
  if (!d.kapili && d.grupZorunlu) return KisiBekleme::Zorunlu;
  return KisiBekleme::Yok;
}

std::string kisiBeklemeMetni(KisiBekleme b, const std::string& urunAd) {
  switch (b) {
    case KisiBekleme::KisiBasi: return urunAd + " masadaki kişi sayısı kadar eklenir. Önce kişi sayısını gir.";
    case KisiBekleme::Zorunlu: return "Bu siparişi mutfağa göndermeden önce masadaki kişi sayısını gir.";
    case KisiBekleme::Yok: break;
  }
  return "";
}

}  // namespace tabvela::screens::adisyon
