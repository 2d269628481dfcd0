#include "app/screens/adisyon/profil_secimi.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/adisyon/cihaz_degeri.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::adisyon {
namespace {

using data::adisyon::SiparisProfili;

std::string kaliciAnahtar(const std::string& isletmeId) { return "tabvela.kalici-profil." + isletmeId; }

}  // namespace

std::optional<std::string> kaliciProfil(const std::string& isletmeId) {
  return cihazDegeri(kaliciAnahtar(isletmeId), "kalici-profil");
}

void kaliciProfilAyarla(const std::string& isletmeId, const std::optional<std::string>& profilId) {
  cihazDegeriAyarla(kaliciAnahtar(isletmeId), profilId, "kalici-profil");
}

int64_t ProfilDurumu::fiyat(const std::string& urunId, int64_t f, bool acikFiyat) const {
  return data::adisyon::resolveTabanFiyat(urunId, f, acikFiyat, etkin ? &*etkin : nullptr, liste);
}

std::map<std::string, int64_t> ProfilDurumu::urunFiyatlari(const std::vector<data::katalog::Urun>& urunler) const {
  std::map<std::string, int64_t> o;
  if (!etkin || !etkin->fiyatListesiId) return o;
  for (const auto& u : urunler) {
    const std::string id = u.id.value_or("");
    const int64_t kendi = u.fiyat.value_or(0);
    const int64_t f = fiyat(id, kendi, u.fiyatTipi == std::optional<std::string>("acik"));
    if (f != kendi) o[id] = f;
  }
  return o;
}

std::string fiyatBandi(const SiparisProfili* etkin) {
  if (!etkin || !etkin->fiyatListesiId) return "";
  const std::string ad = base::kirp(etkin->ad).empty() ? std::string("Happy Hour") : etkin->ad;
  return ad + " · " + (etkin->tip == "happyhour" ? "indirimli fiyatlar geçerli" : "özel fiyatlar geçerli");
}

const SiparisProfili* ProfilDurumu::bul(const std::optional<std::string>& id) const {
  if (!id) return nullptr;
  for (const auto& p : tumu)
    if (p.id == *id) return &p;
  return nullptr;
}

ProfilDurumu useProfilDurumu(ui::Ctx& c, const std::string& isletmeId, const std::optional<std::string>& tabProfilId,
                             bool yeni, const std::string& satisTuru) {
  const auto profiller = data::katalog::useOrderProfilleri(c);
  const auto zamanSatirlari = data::katalog::useOrderProfiliZamanlari(c);
  const auto listeKalemleri = data::katalog::useFiyatListeKalemleri(c);
  const auto kapali = data::useKapaliProfiller(c);
  useCihazDegerleri(c);
  // Automatic profiles follow the clock by the minute.
  auto an = c.useState<base::ZamanMs>([] { return base::simdi(); });
  ui::useInterval(c, 60'000, [an] { an.set(base::simdi()); });

  ProfilDurumu d;
  for (const auto& s : profiller.data) d.tumu.push_back(data::adisyon::siparisProfiliOku(s));
  for (const auto& p : d.tumu)
    if (p.aktif && !kapali.contains(p.id)) d.sunulan.push_back(p);
  std::vector<data::adisyon::ProfilZamani> zamanlar;
  for (const auto& s : zamanSatirlari.data) zamanlar.push_back(data::adisyon::profilZamaniOku(s));
  d.liste = data::adisyon::listeFiyatlariOku(listeKalemleri.data);

  if (const auto k = kaliciProfil(isletmeId))
    for (const auto& p : d.sunulan)
      if (p.id == *k && p.sonrakiSiparislerde) d.kalici = k;
  const std::optional<std::string> secili = tabProfilId ? tabProfilId : yeni ? d.kalici : std::nullopt;
  // A stored profile applies while it is active, even when this device does not offer it.
  const SiparisProfili* p = d.bul(secili);
  if (p && !p->aktif) p = nullptr;
  if (!p) p = data::adisyon::aktifProfilSec(d.sunulan, zamanlar, std::nullopt, base::yerelTarih(*an), satisTuru);
  if (p) d.etkin = *p;
  return d;
}

bool canliOdemeVar(const data::Satirlar& odemeler) {
  std::set<std::string> iptalEdilen;
  for (const auto& o : odemeler)
    if (const auto v = o.metin("iptal_of")) iptalEdilen.insert(*v);
  return std::any_of(odemeler.begin(), odemeler.end(), [&](const data::Satir& o) {
    return !o.metin("iptal_of") && !iptalEdilen.contains(o.metin("id").value_or(""));
  });
}

std::vector<data::adisyon::FiyatAdayi> profilFiyatAdaylari(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                                           const std::vector<data::katalog::Urun>& urunler) {
  std::map<std::string, const data::katalog::Urun*> urun;
  for (const auto& u : urunler) urun[u.id.value_or("")] = &u;
  std::vector<data::adisyon::FiyatAdayi> o;
  for (const auto& k : kalemler) {
    const auto pid = k.productId;
    if (!pid || k.durum == std::optional<std::string>("iptal") || k.ikram.value_or(0) != 0 ||
        k.iskontoKurus.value_or(0) != 0 || k.modifierParentId || k.comboParentId ||
        k.comboAd || k.adet() <= 0)
      continue;
    const auto it = urun.find(*pid);
    if (it == urun.end()) continue;
    o.push_back({k.id.value_or(""), *pid, k.birimFiyat.value_or(0),
                 it->second->fiyat.value_or(0), it->second->fiyatTipi == std::optional<std::string>("acik")});
  }
  return o;
}

ui::Soz<> profilDegistir(ProfilDegisimi d) {
  if (d.olustur) d.olustur();
  data::adisyon::setTabProfil(d.tabId, d.profil ? std::optional<std::string>(d.profil->id) : std::nullopt, d.takeawayModu);
  kaliciProfilAyarla(d.isletmeId,
                     d.profil && d.profil->sonrakiSiparislerde ? std::optional<std::string>(d.profil->id) : std::nullopt);
  if (!d.profil || !d.profil->odenmemisKalemlere) co_return;
  if (d.canliOdemeVar) {
    ui::uyar("Fiyatlar değişmedi", "Ödeme alınmış tabvelada kalem fiyatları profile göre değiştirilmez.");
    co_return;
  }
  const auto degisecek = data::adisyon::fiyatiDegisecekler(d.adaylar, *d.profil, d.liste);
  if (degisecek.empty()) co_return;
  co_await d.sunucudaBekle(degisecek);
  nlohmann::json parametreler = {{"p_tab_id", d.tabId}, {"p_profil_id", d.profil->id}};
  auto cagri = data::hub::rpcVeYenile("web_kalem_fiyatlarini_profile_cek", std::move(parametreler));
  co_await cagri;
}

}  // namespace tabvela::screens::adisyon
