/*
 * Resolves a menu button into a face, an icon and one action. hedefiCoz looks the target up by the
 * button's kind and reports its name on the side; islemButonu then picks the face and applies the
 * manager rule last, over whatever was resolved. A default IslemButonu has the kind Hicbiri, which
 * is the result for an unknown kind and for a sub-screen that is not found.
 */
#include "app/screens/adisyon/menu_butonu.h"

#include "app/base/metin.h"
#include "app/data/menu/izgara.h"
#include "app/screens/adisyon/web_baglantisi.h"

namespace tabvela::screens::adisyon {
namespace {

// The pointer leads into the map and holds only while that entry exists. A null result covers both
// a missing id and an unknown one, so callers may dereference the id once they have a name.
const std::string* bul(const std::map<std::string, std::string>& m, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  const auto it = m.find(*id);
  return it == m.end() ? nullptr : &it->second;
}

IslemButonu uyari(std::string baslik, std::string mesaj) {
  return {.tur = IslemTuru::Uyari, .baslik = std::move(baslik), .mesaj = std::move(mesaj)};
}

// The kind's target and what a tap does, the face left to the caller.
IslemButonu hedefiCoz(const data::menu::MenuButonu& b, const IslemHedefleri& h, std::string& hedefAdi) {
  if (b.tip == "alt_ekran") {
    for (const auto& e : h.ekranlar)
      if (b.altEkranId && e.id == *b.altEkranId) {
        hedefAdi = e.ad;
        return {.tur = IslemTuru::AltEkran, .hedef = e.id};
      }
    return {};
  }
  if (b.tip == "web") {
    // Set before the address is checked, so a refused link still has "Web" as its face.
    hedefAdi = "Web";
    const std::string url = b.webUrl.value_or("");
    if (auto adres = webAdresi(url)) return {.tur = IslemTuru::Web, .hedef = *adres};
    return uyari(std::string(WEB_ACILAMADI_BASLIK), webAcilamadiMesaji(url));
  }
  if (b.tip == "indirim") {
    if (const auto* ad = bul(h.indirimler, b.indirimId)) {
      hedefAdi = *ad;
      return {.tur = IslemTuru::Indirim, .hedef = *b.indirimId};
    }
    return uyari("İndirim yok", "Bu butonun indirimi silinmiş ya da pasif.");
  }
  if (b.tip == "talimat") {
    if (const auto* ad = bul(h.talimatlar, b.talimatId)) {
      hedefAdi = *ad;
      return {.tur = IslemTuru::Talimat, .hedef = *b.talimatId};
    }
    return uyari("Talimat yok", "Bu butonun üretim talimatı silinmiş.");
  }
  if (b.tip == "siparis_profili") {
    if (const auto* ad = bul(h.profiller, b.profilId)) {
      hedefAdi = *ad;
      return {.tur = IslemTuru::Profil, .hedef = *b.profilId};
    }
    return uyari("Profil yok", "Bu butonun sipariş profili silinmiş ya da pasif.");
  }
  if (b.tip == "transfer") {
    if (const auto* ad = bul(h.transferler, b.transferId)) {
      hedefAdi = *ad;
      return {.tur = IslemTuru::Transfer, .hedef = *b.transferId};
    }
    return uyari("Transfer yok", "Bu butonun transfer işlemi silinmiş ya da kapalı.");
  }
  return {};
}

}  // namespace

IslemButonu islemButonu(const data::menu::MenuButonu& b, const IslemHedefleri& h, bool menuYonet) {
  std::string hedefAdi;
  IslemButonu o = hedefiCoz(b, h, hedefAdi);
  // A name of blanks only counts as none and falls through to the target's name, then to the dash.
  o.yuz = std::string(base::kirp(b.ad.value_or("")));
  if (o.yuz.empty()) o.yuz = std::string(base::kirp(hedefAdi));
  if (o.yuz.empty()) o.yuz = "—";
  o.ikon = data::menu::islemButonIkonu(b.tip, b.yoneticiOnly);
  // Must follow the lookup: it replaces the action and any earlier warning and empties hedef,
  // while the face found above stays. A refused web button thus still reads "Web" but carries no
  // address.
  if (b.yoneticiOnly && !menuYonet) {
    o.tur = IslemTuru::Uyari;
    o.hedef.clear();
    o.baslik = "Yönetici butonu";
    o.mesaj = "Bu butona yalnızca yönetici dokunabilir.";
  }
  return o;
}

}  // namespace tabvela::screens::adisyon
