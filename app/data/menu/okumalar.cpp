/*
 * Turns rows from the local or backend reads into the typed menus, screens, buttons and timed
 * events that the menu screens use. Each hook runs its declared read, passes the rows through a
 * plain conversion function and adds a `hazir` flag taken from the loading state. The conversions
 * do not throw away rows: a missing column gets a default, and an empty text is treated as missing
 * where the difference would change the meaning.
 */
#include "app/data/menu/okumalar.h"

#include "app/data/katalog/okumalar.h"

namespace tabvela::data::menu {

const tanim::OkumaTanimi ZAMANLI_OLAYLAR{
    {"zamanli_olaylar",
     "id, ad, menu_id, baslangic_tarih, bitis_tarih, tum_gun=0, baslangic_saat, bitis_saat, gunler, gun_maskesi,"
     " aktif=1, yapilandirma_id",
     "baslangic_saat, ad"},
    {}, tanim::SIK_ARALIK_MS, "useZamanliOlaylar"};

// `hazir` tells an empty list that is still loading from a business that has no events.
ZamanliOlaylar useZamanliOlaylar(ui::Ctx& c) {
  const auto r = tanim::useOkuma(c, ZAMANLI_OLAYLAR);
  return {zamanliOlaylarOku(r.data), !r.isLoading};
}

// A missing `aktif` reads as active and a missing `taslak_degisiklik` as having draft changes.
// Where a value is present, only 1 means true.
std::vector<PosMenu> posMenulerOku(const Satirlar& satirlar) {
  std::vector<PosMenu> o;
  for (const auto& s : satirlar) {
    auto yayin = s.metin("yayinlandi_at");
    // An empty time would otherwise count as published, since callers can only test whether the
    // optional is set.
    if (yayin && yayin->empty()) yayin.reset();
    o.push_back({.id = s.metin("id").value_or(""),
                 .ad = s.metin("ad").value_or(""),
                 .aktif = s.sayi("aktif").value_or(1) == 1,
                 .sira = s.sayi("sira").value_or(0),
                 .yayinlandiAt = yayin,
                 .taslakDegisiklik = s.sayi("taslak_degisiklik").value_or(1) == 1});
  }
  return o;
}

std::vector<MenuEkrani> menuEkranlariOku(const Satirlar& satirlar) {
  std::vector<MenuEkrani> o;
  for (const auto& s : satirlar) {
    auto parent = s.metin("parent_ekran_id");
    // An unset parent is what marks a main screen, for example in kopyaOnizlemesi. An empty id
    // left in place would turn the screen into a sub-screen of nothing.
    if (parent && parent->empty()) parent.reset();
    o.push_back({.id = s.metin("id").value_or(""),
                 .menuId = s.metin("menu_id").value_or(""),
                 .parentEkranId = parent,
                 .ad = s.metin("ad").value_or(""),
                 .renk = s.metin("renk"),
                 .sira = static_cast<double>(s.sayi("sira").value_or(0)),
                 .arkaPlan = s.sayi("arka_plan").value_or(0) == 1,
                 .yoneticiOnly = s.sayi("yonetici_only").value_or(0) == 1,
                 .cokluSecim = s.sayi("coklu_secim").value_or(0) == 1});
  }
  return o;
}

std::vector<MenuButonu> menuButonlariOku(const Satirlar& satirlar) {
  std::vector<MenuButonu> o;
  for (const auto& s : satirlar) {
    // Missing and empty both end up as "urun", the same default that addMenuButon writes.
    auto tip = s.metin("tip").value_or("urun");
    o.push_back({.id = s.metin("id").value_or(""),
                 .ekranId = s.metin("ekran_id").value_or(""),
                 .tip = tip.empty() ? "urun" : tip,
                 .sira = static_cast<double>(s.sayi("sira").value_or(0)),
                 .ad = s.metin("ad"),
                 .renk = s.metin("renk"),
                 .arkaPlan = s.sayi("arka_plan").value_or(0) == 1,
                 .yoneticiOnly = s.sayi("yonetici_only").value_or(0) == 1,
                 .productId = s.metin("product_id"),
                 .altEkranId = s.metin("alt_ekran_id"),
                 .indirimId = s.metin("indirim_id"),
                 .talimatId = s.metin("talimat_id"),
                 .profilId = s.metin("profil_id"),
                 .transferId = s.metin("transfer_id"),
                 .webUrl = s.metin("web_url")});
  }
  return o;
}

// Ready only when all three reads have finished. Before that the lists can disagree, for example
// buttons whose screens have not arrived yet.
MenuVerisi useMenuVerisi(ui::Ctx& c) {
  const auto m = katalog::usePosMenuler(c);
  const auto e = katalog::useMenuEkranlar(c);
  const auto b = katalog::useMenuButonlar(c);
  return {posMenulerOku(m.data), menuEkranlariOku(e.data), menuButonlariOku(b.data),
          !m.isLoading && !e.isLoading && !b.isLoading};
}

}  // namespace tabvela::data::menu
