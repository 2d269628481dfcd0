#include "app/screens/baslangic/kapi.h"

#include <algorithm>
#include <cmath>

namespace tabvela::screens::baslangic {

bool herkeseAcikMi(std::string_view yol) {
  if (!yol.empty() && yol.front() == '/') yol.remove_prefix(1);
  const std::string_view ilk = yol.substr(0, yol.find_first_of("/?"));
  for (std::string_view s : {"login", "sifre-yenile", "m", "k", "t", "yasal"})
    if (ilk == s) return true;
  return false;
}

KapiEylemi kapiEylemi(bool oturumYukleniyor, bool oturumVar, std::string_view yol) {
  if (oturumYukleniyor) return {};
  if (!oturumVar) {
    if (herkeseAcikMi(yol)) return {};
    return {.yonlendir = "/login", .senkronKes = true};
  }
  KapiEylemi e{.senkronBaglan = true};
  if (yol == "/login") e.yonlendir = "/";
  return e;
}

KapiGorunumu kapiGorunumu(const KapiDurumu& d) {
  if (herkeseAcikMi(d.yol)) return KapiGorunumu::yalin;
  if (d.oturumYukleniyor || !d.oturumVar || !d.isletmeHazir) return KapiGorunumu::gosterge;
  if (!d.isletmeVar && d.pasif) return KapiGorunumu::pasif;
  if (d.isletmeVar && d.kapatildi) return KapiGorunumu::kapali;
  return KapiGorunumu::cerceve;
}

bool pasifSorulur(const KapiDurumu& d) {
  return !herkeseAcikMi(d.yol) && d.oturumVar && d.isletmeHazir && !d.isletmeVar;
}

int64_t kalanGun(int64_t kapatildiAtMs, int64_t simdiMs) {
  const double gecen = static_cast<double>(simdiMs - kapatildiAtMs) / 86'400'000.0;
  return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(GERI_ALMA_GUN - gecen)));
}

DerinLink::DerinLink(std::string adres) {
  const std::string_view yol = std::string_view(adres).substr(0, adres.find('?'));
  for (std::string_view s : {"/", "/index.html", "/app.html", "/login", ""})
    if (yol == s) return;
  link_ = std::move(adres);
}

std::optional<std::string> DerinLink::al(std::string_view suankiAdres) {
  if (link_ && *link_ == suankiAdres) link_.reset();
  return link_;
}

BaslangicKarari baslangicKarari(const BaslangicDurumu& d) {
  using T = BaslangicKarari::Tur;
  auto git = [](std::string y) { return BaslangicKarari{T::git, std::move(y)}; };
  if (d.oturumYukleniyor) return {T::gosterge, {}};
  if (!d.oturumVar) return git("/login");
  if (d.derinLink) return git(*d.derinLink);
  if (!d.rol && d.gecenMs < ROL_BEKLEME_MS) return {T::gosterge, {}};
  if (d.panelHedefi && d.boUyesi && !d.rol) return git("/panel");
  if (!d.rol && d.aktifIsletmeVar && !d.izinlerHazir) return {T::gosterge, {}};
  if (d.panelUyesi) return {T::panelUyarisi, {}};
  if (d.izinlerHazir && d.grupTip == "mesai" && d.rol != "sahip") return git("/mesai");
  if (d.rol == "mutfak") return git("/kds");
  if (d.rol && !d.panelHedefi && !d.girisEkraniHazir) return {T::gosterge, {}};
  if (!d.rol) return git("/masalar");
  if (d.panelHedefi && (d.rol == "sahip" || d.rol == "yonetici")) return git("/panel");
  return git(d.girisEkraniYolu);
}

}  // namespace tabvela::screens::baslangic
