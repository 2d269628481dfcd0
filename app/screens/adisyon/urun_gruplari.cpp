#include "app/screens/adisyon/urun_gruplari.h"

#include <algorithm>
#include <set>

namespace tabvela::screens::adisyon {

std::vector<SecenekGrubu> urununGruplari(const std::string& urunId, const GrupKaynagi& k) {
  std::vector<SecenekGrubu> o;
  std::set<std::string> alinan;
  for (const auto& b : k.baglar) {
    if (b.metin("product_id") != urunId) continue;
    const std::string gid = b.metin("grup_id").value_or("");
    if (gid.empty() || !alinan.insert(gid).second) continue;
    const data::Satir* g = nullptr;
    for (const auto& r : k.gruplar)
      if (r.metin("id") == gid) g = &r;
    if (!g || g->sayi("aktif").value_or(1) != 1) continue;
    SecenekGrubu grup{gid, g->metin("ad").value_or(""), {g->sayi("min_secim").value_or(0), g->sayi("max_secim")}, {}};
    for (const auto& s : k.secenekler) {
      if (s.metin("grup_id") != gid || s.sayi("aktif").value_or(1) != 1) continue;
      Secenek se{s.metin("id").value_or(""), s.metin("ad").value_or(""), s.sayi("fiyat_farki").value_or(0),
                 s.sayi("varsayilan").value_or(0) == 1, s.metin("product_id")};
      if (se.urunId)
        for (const auto& u : k.urunler)
          if (u.id == se.urunId && u.tekBasinaSatilmaz.value_or(0) == 1) se.fiyatFarki += u.fiyat.value_or(0);
      grup.secenekler.push_back(std::move(se));
    }
    if (!grup.secenekler.empty()) o.push_back(std::move(grup));
  }
  return o;
}

namespace {

bool aktif(const data::Satir& r) { return r.sayi("aktif").value_or(1) == 1; }

using data::katalog::Urun;
using data::tanim::idIle;

}  // namespace

std::vector<GrupUyesi> grupUyeleri(const std::string& grupId, const KomboKaynagi& k) {
  std::vector<GrupUyesi> o;
  for (const auto& s : k.secenekler) {
    if (s.metin("grup_product_id") != grupId || s.metin("bilesen_id") || !aktif(s)) continue;
    const Urun* u = idIle(k.gruplar.urunler, s.metin("product_id"));
    if (!u) continue;
    const std::string uid = u->id.value_or("");
    o.push_back({uid, u->ad.value_or(""), u->fiyat.value_or(0), s.sayi("fiyat_farki").value_or(0),
                 s.sayi("varsayilan").value_or(0) == 1, !urununGruplari(uid, k.gruplar).empty()});
  }
  return o;
}

std::vector<ComboSlotu> comboSlotlari(const std::string& comboId, const KomboKaynagi& k) {
  std::vector<ComboSlotu> o;
  for (const auto& b : k.bilesenler) {
    if (b.metin("combo_product_id") != comboId || !aktif(b)) continue;
    ComboSlotu slot{b.metin("id").value_or(""), b.metin("ad").value_or(""),
                    {b.sayi("min_secim").value_or(0), b.sayi("max_secim")}, {}};
    const auto grup = b.metin("grup_product_id");
    slot.grupUrunId = grup;
    // A component drawing from a choice product takes that product's name
    // and range, and its members' prices by the product's price mode.
    const Urun* grupUrunu = idIle(k.gruplar.urunler, grup);
    const bool uyeFiyatli = grupUrunu && grupUrunu->fiyatKipi.value_or("uye") != "sabit";
    if (grupUrunu) {
      slot.ad = grupUrunu->ad.value_or(slot.ad);
      if (const auto en = grupUrunu->secimMin) slot.sinir.min = *en;
      slot.sinir.max = grupUrunu->secimMax;
    }
    auto ekle = [&](const data::Satir& s) {
      const Urun* u = idIle(k.gruplar.urunler, s.metin("product_id"));
      if (!u) return;
      ComboSecenegi c;
      c.id = s.metin("id").value_or("");
      c.urunId = u->id.value_or("");
      c.urunAd = u->ad.value_or("");
      c.fiyatFarki = uyeFiyatli && !s.metin("bilesen_id") ? u->fiyat.value_or(0) : s.sayi("fiyat_farki").value_or(0);
      c.varsayilan = s.sayi("varsayilan").value_or(0) == 1;
      c.prepStation = u->prepStation;
      c.kdvOrani = u->kdvOrani;
      c.listeFiyat = u->fiyat.value_or(0);
      c.bitti = k.bitenler.count(c.urunId) > 0;
      for (auto& g : urununGruplari(c.urunId, k.gruplar))
        if (g.sinir.min >= 1) c.zorunluGruplar.push_back(std::move(g));
      slot.secenekler.push_back(std::move(c));
    };
    if (!grupUrunu)
      for (const auto& s : k.secenekler)
        if (s.metin("bilesen_id") == slot.id && aktif(s)) ekle(s);
    if (slot.secenekler.empty() && grup)
      for (const auto& s : k.secenekler)
        if (s.metin("grup_product_id") == grup && !s.metin("bilesen_id") && aktif(s)) ekle(s);
    if (!slot.secenekler.empty()) o.push_back(std::move(slot));
  }
  return o;
}

std::vector<Talimat> urununTalimatlari(const std::string& urunId, const TalimatKaynagi& k) {
  std::set<std::string> bagli;
  for (const auto& b : k.baglar)
    if (b.metin("product_id") == urunId)
      if (auto t = b.metin("talimat_id")) bagli.insert(*t);
  std::vector<Talimat> o;
  for (const auto& t : k.talimatlar) {
    const std::string id = t.metin("id").value_or("");
    if (!bagli.count(id) || !aktif(t)) continue;
    Talimat ta{id, t.metin("ad").value_or(""), t.metin("tip") == std::optional<std::string>("coklu"),
               t.sayi("diyez").value_or(0) == 1, {}};
    for (const auto& s : k.secenekler)
      if (s.metin("talimat_id") == id && aktif(s)) ta.secenekler.emplace_back(s.metin("id").value_or(""), s.metin("ad").value_or(""));
    if (!ta.secenekler.empty()) o.push_back(std::move(ta));
  }
  return o;
}

UrunDokunusu urunDokunusu(const std::string& urunId, const DokunusKaynagi& k) {
  const Urun* u = idIle(k.gruplar.urunler, std::optional<std::string>(urunId));
  if (!u) return {};
  const std::string ad = u->ad.value_or("");
  const std::string tip = u->tip.value_or("urun");
  if (tip == "grup") {
    if (grupUyeleri(urunId, k.kombolar).empty())
      return {DokunusTuru::Uyari, "Grup tanımsız", "Bu grubun üyeleri henüz tanımlanmamış (Ürün Listesi)."};
    return {DokunusTuru::Secim, "", ""};
  }
  if (tip == "combo") {
    if (k.kombolar.bitenler.count(urunId))
      return {DokunusTuru::Uyari, "Satış sınırı", ad + " bitti. Butona uzun basıp sınırı değiştirebilirsin."};
    const auto slotlar = comboSlotlari(urunId, k.kombolar);
    for (const auto& s : slotlar) {
      if (!s.zorunlu()) continue;
      if (std::all_of(s.secenekler.begin(), s.secenekler.end(), [](const ComboSecenegi& c) { return c.bitti; }))
        return {DokunusTuru::Uyari, "Satış sınırı", ad + ": “" + s.ad + "” bileşeninin hiçbir seçeneği kalmadı."};
    }
    if (slotlar.empty())
      return {DokunusTuru::Uyari, "Kombo menü tanımsız", "Bu menünün bileşenleri henüz tanımlanmamış (Menü ekranı)."};
    return {DokunusTuru::Kombo, "", ""};
  }
  if (u->adDegistirilebilir.value_or(0) == 1 || u->fiyatTipi == std::optional<std::string>("acik"))
    return {DokunusTuru::AdFiyat, "", ""};
  if (!urununGruplari(urunId, k.gruplar).empty()) return {DokunusTuru::Secenek, "", ""};
  if (!urununTalimatlari(urunId, k.talimatlar).empty()) return {DokunusTuru::Talimat, "", ""};
  return {};
}

}  // namespace tabvela::screens::adisyon
