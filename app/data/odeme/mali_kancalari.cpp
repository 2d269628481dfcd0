#include "app/data/odeme/mali_kancalari.h"

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/tanim/kapsam.h"

namespace tabvela::data::odeme {

using okuma::ilkSatir;

namespace {

// The first error of several reads.
std::optional<std::string> ilkHata(std::initializer_list<const SorguSonucu*> sonuclar) {
  for (const auto* s : sonuclar)
    if (s->error) return s->error;
  return std::nullopt;
}

}  // namespace

SorguSonucu useBelgesizOdemeler(ui::Ctx& c, const std::string& tabId) {
  return kapsamliOku(c, useBelgesizOdemelerSorgusu, tabId);
}

SorguSonucu useBelgeOdemeleri(ui::Ctx& c, const std::string& belgeId) {
  return kapsamliOku(c, useBelgeOdemeleriSorgusu, belgeId);
}

std::string useOkcKipi(ui::Ctx& c) { return useOkcKipiSonucu(kapsamliOku(c, useOkcKipiSorgusu).data); }
SorguSonucu useAktifOkcCihazlari(ui::Ctx& c) { return kapsamliOku(c, useAktifOkcCihazlariSorgusu); }
std::optional<Satir> useAktifOkcCihazi(ui::Ctx& c) { return ilkSatir(kapsamliOku(c, useAktifOkcCihaziSorgusu).data); }

MaliBelgeler useMaliBelgeler(ui::Ctx& c, const std::string& tabId) {
  const std::string isletmeId = useIsletmeId(c);
  const auto q = useMaliBelgelerSorgulari(isletmeId, tabId);
  auto belgeler = useKapsamliSorgu(c, isletmeId, q.belgeler);
  auto olaylar = useKapsamliSorgu(c, isletmeId, q.olaylar);
  auto surumler = useKapsamliSorgu(c, isletmeId, q.surumler);
  return {std::move(belgeler.data), std::move(olaylar.data), std::move(surumler.data),
          belgeler.isLoading || olaylar.isLoading || surumler.isLoading, ilkHata({&belgeler, &olaylar, &surumler})};
}

MaliFisKuyrugu useMaliFisKuyrugu(ui::Ctx& c) {
  const std::string isletmeId = useIsletmeId(c);
  // Now to the minute: the statement's parameters stay the same between the
  // renders of one minute, so a render does not re-run it.
  const std::string simdi = base::dateUtcMetin(base::simdi() / 60'000 * 60'000);
  const auto q = useMaliFisKuyruguSorgulari(isletmeId, simdi);
  auto belgeler = useKapsamliSorgu(c, isletmeId, q.belgeler);
  auto olaylar = useKapsamliSorgu(c, isletmeId, q.olaylar);
  return {std::move(belgeler.data), std::move(olaylar.data), belgeler.isLoading || olaylar.isLoading,
          ilkHata({&belgeler, &olaylar})};
}

std::vector<mali::Belge> maliBelgeListesi(const Satirlar& belgeler) {
  std::vector<mali::Belge> o;
  for (const auto& b : belgeler)
    o.push_back({b.metin("id").value_or(""), b.sayi("nesil").value_or(1), b.sayi("sanal").value_or(0) != 0});
  return o;
}

std::vector<mali::Olay> maliOlayListesi(const Satirlar& olaylar) {
  std::vector<mali::Olay> o;
  for (const auto& e : olaylar)
    o.push_back({e.metin("id").value_or(""), e.metin("tur").value_or(""), e.metin("created_at").value_or(""),
                 e.metin("veri").value_or("{}"), e.metin("belge_id").value_or(""), e.metin("kaynak").value_or("")});
  return o;
}

std::vector<mali::Surum> maliSurumListesi(const Satirlar& surumler) {
  std::vector<mali::Surum> o;
  for (const auto& s : surumler)
    o.push_back({s.metin("belge_id").value_or(""), s.sayi("surum_no").value_or(0), s.sayi("toplam").value_or(0),
                 s.metin("kapsanan_gonderimler").value_or("[]")});
  return o;
}

SorguSonucu useOkcKisimEsleme(ui::Ctx& c) { return kapsamliOku(c, useOkcKisimEslemeSorgusu); }

}  // namespace tabvela::data::odeme
