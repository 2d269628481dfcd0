#include "app/data/yetki/yetki_kancalari.h"

#include <memory>
#include <vector>

#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yetki/uye.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::yetki {
namespace {

using json = nlohmann::json;
using hub::ARALIK_AYAR;
using hub::sorguSonucu;
using hub::SORGU_DEPO_ONEKI;
using hub::useSunucuSorgusu;
using sunucu::backend;

// A REST row as the permission rules read rows: maps (objects) as their JSON
// text, flags as 0/1.
Satir satirOlarak(const json& o) {
  auto kolonlar = std::make_shared<std::vector<std::string>>();
  std::vector<Deger> degerler;
  if (o.is_object()) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      kolonlar->push_back(it.key());
      const json& v = it.value();
      if (v.is_string()) degerler.emplace_back(v.get<std::string>());
      else if (v.is_boolean()) degerler.emplace_back(int64_t(v.get<bool>() ? 1 : 0));
      else if (v.is_number_integer()) degerler.emplace_back(v.get<int64_t>());
      else if (v.is_number()) degerler.emplace_back(v.get<double>());
      else if (v.is_null()) degerler.emplace_back();
      else degerler.emplace_back(v.dump());
    }
  }
  return Satir(std::move(kolonlar), std::move(degerler));
}

std::optional<Satir> ilkSatir(const json& satirlar) {
  if (satirlar.is_array() && !satirlar.empty()) return satirOlarak(satirlar.front());
  if (satirlar.is_object()) return satirOlarak(satirlar);
  return std::nullopt;
}

sunucu::TabloSorgusu uyelik(const std::string& kolonlar, const std::string& b, const std::string& u) {
  auto q = backend().tablo("business_members");
  q.sec(kolonlar).esit("business_id", b).esit("user_id", u).sirala("id").sinir(1);
  return q;
}

ui::Soz<json> uyeGetir(std::string b, std::string u) {
  co_return co_await sorguSonucu(uyelik("rol,yetkiler,iskonto_limit_yuzde,aktif,grup_id", b, u));
}

ui::Soz<json> rolGetir(std::string b, std::string u) { co_return co_await sorguSonucu(uyelik("rol", b, u)); }

ui::Soz<json> grupGetir(std::string id) {
  auto q = backend().tablo("kullanici_gruplari");
  q.sec("id,ad,tip,yetkiler,ayarlar,sira,bo_yetkiler,pos_rol").esit("id", id).bos("deleted_at").sinir(1);
  co_return co_await sorguSonucu(q);
}

// The member's group's panel map, or nothing without an open membership in a group.
ui::Soz<json> boGetir(std::string b, std::string u) {
  const json uyeler = co_await sorguSonucu(uyelik("aktif,grup_id", b, u));
  const auto s = ilkSatir(uyeler);
  if (!s) co_return json::array();
  const yetki::Uye uye = yetki::uyeOku(*s);
  if (!uye.aktif || !uye.grupId) co_return json::array();
  auto q = backend().tablo("kullanici_gruplari");
  q.sec("id,bo_yetkiler").esit("id", *uye.grupId).esit("business_id", b).bos("deleted_at").sinir(1);
  co_return co_await sorguSonucu(q);
}

// The user and business a member read is for, once both are known.
struct Kimin {
  std::string isletme, kullanici;
  bool hazir = false;
};
Kimin kimin(ui::Ctx& c, const std::optional<std::string>& userId) {
  Kimin k{useIsletmeId(c), userId.value_or(std::string())};
  k.hazir = !k.isletme.empty() && !k.kullanici.empty();
  return k;
}

std::optional<std::string> anahtarIse(bool hazir, std::string anahtar) {
  return hazir ? std::optional<std::string>(std::move(anahtar)) : std::nullopt;
}

struct GrupOkumasi {
  yetki::KullaniciGrubuDurum durum;
  bool bitti = false;  // the read has answered (or there is nothing to read)
};
GrupOkumasi grupOkumasi(ui::Ctx& c, const std::optional<std::string>& grupId) {
  const bool var = grupId && !grupId->empty();
  const std::string id = grupId.value_or(std::string());
  const auto anahtar = anahtarIse(var, yetki::grupSorguAnahtari(id));
  const auto q = useSunucuSorgusu(c, [id] { return grupGetir(id); }, std::tuple{id}, ARALIK_AYAR, var, anahtar);
  // A stored copy stands for the group while the first read runs, so the
  // last session's answers hold at once.
  const bool kayitli = c.useMemo(
      [&] {
        try {
          return anahtar && ui::depoOku(SORGU_DEPO_ONEKI + *anahtar).has_value();
        } catch (...) {
          return false;
        }
      },
      anahtar);
  const auto satir = ilkSatir(*q.data);
  return {yetki::kullaniciGrubuDurum(grupId, q.yuklendi || kayitli, satir ? &*satir : nullptr), !var || q.yuklendi};
}

}  // namespace

yetki::YetkiHaritasi parseYetkiler(const json& deger) {
  if (deger.is_string()) return yetki::parseYetkiler(Deger(deger.get<std::string>()));
  if (deger.is_object()) return yetki::parseYetkiler(Deger(deger.dump()));
  return {};
}

yetki::KullaniciGrubuDurum useKullaniciGrubuDurum(ui::Ctx& c, const std::optional<std::string>& grupId) {
  return grupOkumasi(c, grupId).durum;
}

std::optional<yetki::KullaniciGrubu> useKullaniciGrubu(ui::Ctx& c, const std::optional<std::string>& grupId) {
  return useKullaniciGrubuDurum(c, grupId).grup;
}

IzinDurumu usePermissions(ui::Ctx& c, const std::optional<std::string>& userId) {
  const Kimin k = kimin(c, userId);
  const auto q = useSunucuSorgusu(
      c, [b = k.isletme, u = k.kullanici] { return uyeGetir(b, u); }, std::tuple{k.isletme, k.kullanici}, ARALIK_AYAR,
      k.hazir, anahtarIse(k.hazir, yetki::uyeSorguAnahtari(k.isletme, k.kullanici)));
  const auto satir = ilkSatir(*q.data);
  const std::optional<yetki::Uye> uye = satir ? std::optional(yetki::uyeOku(*satir)) : std::nullopt;
  // A shut-out member's group grants nothing, so it is not read at all.
  const bool acik = uye && uye->aktif && uye->rol != "panel";
  const GrupOkumasi g = grupOkumasi(c, acik ? uye->grupId : std::nullopt);
  IzinDurumu r;
  static_cast<yetki::PosIzinleri&>(r) = yetki::posIzinleri(uye ? &*uye : nullptr, g.durum.grup ? &*g.durum.grup : nullptr);
  r.hazir = k.hazir && q.yuklendi && g.bitti;
  return r;
}

BoIzinDurumu useBoPermissions(ui::Ctx& c, const std::optional<std::string>& userId) {
  const Kimin k = kimin(c, userId);
  const auto q = useSunucuSorgusu(
      c, [b = k.isletme, u = k.kullanici] { return boGetir(b, u); }, std::tuple{k.isletme, k.kullanici}, ARALIK_AYAR,
      k.hazir, anahtarIse(k.hazir, yetki::boSorguAnahtari(k.isletme, k.kullanici)));
  BoIzinDurumu r;
  if (const auto satir = ilkSatir(*q.data)) {
    const yetki::KullaniciGrubu grup = yetki::grupOku(*satir);
    const yetki::Uye uye{.grupId = grup.id};
    static_cast<yetki::BoIzinleri&>(r) = yetki::boIzinleri(&uye, &grup);
  }
  r.hazir = k.hazir && q.yuklendi;
  return r;
}

std::optional<std::string> useMyRole(ui::Ctx& c, const std::optional<std::string>& userId) {
  const Kimin k = kimin(c, userId);
  const auto q = useSunucuSorgusu(
      c, [b = k.isletme, u = k.kullanici] { return rolGetir(b, u); }, std::tuple{k.isletme, k.kullanici}, ARALIK_AYAR,
      k.hazir, anahtarIse(k.hazir, yetki::rolSorguAnahtari(k.isletme, k.kullanici)));
  const auto satir = ilkSatir(*q.data);
  if (!satir) return std::nullopt;
  const yetki::Uye uye = yetki::uyeOku(*satir);
  return yetki::uyeRolu(&uye);
}

}  // namespace tabvela::data::yetki
