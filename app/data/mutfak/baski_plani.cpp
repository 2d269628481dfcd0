#include "app/data/mutfak/baski_plani.h"

#include <algorithm>
#include <map>
#include <set>

namespace tabvela::data::mutfak {
namespace {

std::string cift(std::string_view a, std::string_view b) { return std::string(a) + "|" + std::string(b); }
std::string merkezKodu(const std::optional<std::string>& m) { return m ? *m : "-"; }

}  // namespace

PlanAyari ayarSec(std::string_view servisAkisi) { return servisAkisi == "gonder" ? KAPILI_AYAR : ANINDA_AYAR; }

std::string biletAnahtari(const GonderimPartisi& p) { return cift(p.tabId, merkezKodu(p.merkezId)); }

bool hazirMi(const Bilet& b, base::ZamanMs t) { return t >= b.hazir; }

Bilet partiEkle(const std::optional<Bilet>& bilet, const GonderimPartisi& p, const PlanAyari& ayar) {
  const std::string anahtar = biletAnahtari(p);
  if (!bilet || hazirMi(*bilet, p.zaman) || bilet->anahtar != anahtar)
    return {p.gonderimId, anahtar, p.zaman, p.zaman + ayar.sessizMs, {p.gonderimId}};
  Bilet b = *bilet;
  if (std::find(b.partiler.begin(), b.partiler.end(), p.gonderimId) != b.partiler.end()) return b;
  b.partiler.push_back(p.gonderimId);
  b.hazir = std::min(p.zaman + ayar.sessizMs, b.acilis + ayar.tavanMs);
  return b;
}

std::vector<GonderimPartisi> tumKalemlereYay(const std::vector<GonderimPartisi>& partiler,
                                             const std::vector<PlanMerkezi>& merkezler) {
  std::vector<GonderimPartisi> o = partiler;
  std::vector<const PlanMerkezi*> hepsi;
  for (const auto& m : merkezler)
    if (m.tumKalemler) hepsi.push_back(&m);
  if (hepsi.empty()) return o;
  // The earliest group of every (send, bill) and the centres each send already has.
  std::map<std::string, const GonderimPartisi*> ilk;
  std::vector<std::string> sira;
  std::set<std::string> var;
  for (const auto& p : partiler) {
    const std::string k = cift(p.gonderimId, p.tabId);
    auto it = ilk.find(k);
    if (it == ilk.end()) {
      ilk[k] = &p;
      sira.push_back(k);
    } else if (p.zaman < it->second->zaman) {
      it->second = &p;
    }
    if (p.merkezId) var.insert(cift(p.gonderimId, *p.merkezId));
  }
  for (const auto& k : sira)
    for (const auto* m : hepsi) {
      const GonderimPartisi& p = *ilk[k];
      if (var.count(cift(p.gonderimId, m->id))) continue;
      GonderimPartisi kopya = p;
      kopya.merkezId = m->id;
      var.insert(cift(p.gonderimId, m->id));
      o.push_back(std::move(kopya));
    }
  return o;
}

std::optional<CozulmusBilet> biletiCoz(const PlanMerkezi& merkez, const BaskiKutuphanesi& k) {
  if (!merkez.yazdirmaProfiliId) return std::nullopt;
  const auto profil = std::find_if(k.profiller.begin(), k.profiller.end(),
                                   [&](const KutuphaneProfili& p) { return p.id == *merkez.yazdirmaProfiliId; });
  if (profil == k.profiller.end() || !profil->aktif) return std::nullopt;
  std::vector<const KutuphaneBagi*> baglar;
  for (const auto& b : k.baglar)
    if (b.profilId == profil->id) baglar.push_back(&b);
  std::stable_sort(baglar.begin(), baglar.end(), [](const KutuphaneBagi* a, const KutuphaneBagi* b) {
    return a->sira != b->sira ? a->sira < b->sira : a->yaziciId < b->yaziciId;
  });
  CozulmusBilet o{profil->id, {}};
  for (const auto* b : baglar) {
    const auto y = std::find_if(k.yazicilar.begin(), k.yazicilar.end(),
                                [&](const KutuphaneYazicisi& y) { return y.id == b->yaziciId; });
    if (y != k.yazicilar.end() && y->aktif) o.yazicilar.push_back(y->id);
  }
  return o;
}

std::vector<PlanAdimi> baskiPlani(const std::vector<GonderimPartisi>& girdi,
                                  const std::vector<PlanMerkezi>& merkezler, const BaskiKutuphanesi& kutuphane,
                                  const std::vector<MevcutIs>& isler, const PlanAyari& ayar, base::ZamanMs simdi) {
  std::set<std::string> planli, ilkVeProfil;
  std::map<std::string, const MevcutIs*> acik;  // key → open job still waiting
  for (const auto& is : isler) {
    for (const auto& p : is.partiler) planli.insert(cift(p, merkezKodu(is.merkezId)));
    ilkVeProfil.insert(cift(is.ilkGonderimId, is.profilId));
    if (is.durum == "bekliyor" && is.hazirAt && *is.hazirAt > simdi)
      acik[cift(is.tabId, merkezKodu(is.merkezId))] = &is;
  }
  std::map<std::string, const PlanMerkezi*> merkezHaritasi;
  for (const auto& m : merkezler) merkezHaritasi[m.id] = &m;

  std::vector<GonderimPartisi> partiler = tumKalemlereYay(girdi, merkezler);
  std::stable_sort(partiler.begin(), partiler.end(),
                   [](const GonderimPartisi& a, const GonderimPartisi& b) { return a.zaman < b.zaman; });

  struct Acilan {
    Bilet bilet;
    std::optional<size_t> adim;  // its pending new-job step
    std::string isId;            // the job a batch joins when there is no such step
    std::string profilId;
  };
  std::map<std::string, Acilan> acilan;
  std::vector<PlanAdimi> adimlar;

  for (const auto& p : partiler) {
    const std::string cifti = cift(p.gonderimId, merkezKodu(p.merkezId));
    if (planli.count(cifti)) continue;
    if (simdi - p.zaman > BASKI_YAS_SINIRI_MS) continue;
    if (!p.merkezId) continue;
    const auto mit = merkezHaritasi.find(*p.merkezId);
    if (mit == merkezHaritasi.end()) continue;
    const PlanMerkezi& m = *mit->second;
    if (!m.biletSiparis) continue;
    if (p.orderProfiliId && std::find(m.kapaliProfiller.begin(), m.kapaliProfiller.end(), *p.orderProfiliId) !=
                                m.kapaliProfiller.end())
      continue;
    const auto cozum = biletiCoz(m, kutuphane);
    if (!cozum || cozum->yazicilar.empty()) continue;
    planli.insert(cifti);

    const std::string anahtar = biletAnahtari(p);
    auto ait = acilan.find(anahtar);
    if (ait != acilan.end() && p.zaman < ait->second.bilet.hazir) {
      Acilan& a = ait->second;
      a.bilet = partiEkle(a.bilet, p, ayar);
      if (a.adim) {
        adimlar[*a.adim].bilet = a.bilet;
      } else {
        PlanAdimi e;
        e.tur = PlanAdimi::Tur::Ekle;
        e.isId = a.isId;
        e.partiId = p.gonderimId;
        e.yeniHazir = a.bilet.hazir;
        adimlar.push_back(std::move(e));
      }
      continue;
    }
    const auto jit = acik.find(anahtar);
    if (jit != acik.end() && jit->second->profilId == cozum->profilId && p.zaman < *jit->second->hazirAt) {
      const MevcutIs& is = *jit->second;
      const Bilet b = partiEkle(Bilet{is.id, anahtar, is.acilis, *is.hazirAt, is.partiler}, p, ayar);
      PlanAdimi e;
      e.tur = PlanAdimi::Tur::Ekle;
      e.isId = is.id;
      e.partiId = p.gonderimId;
      e.yeniHazir = b.hazir;
      adimlar.push_back(std::move(e));
      acilan[anahtar] = {b, std::nullopt, is.id, cozum->profilId};
      acik.erase(jit);
      continue;
    }
    Bilet b = partiEkle(std::nullopt, p, ayar);
    Acilan a{b, std::nullopt, b.id, cozum->profilId};
    // A second centre of the same send that prints through the same profile
    // shares the job the first one opened.
    if (ilkVeProfil.insert(cift(b.id, cozum->profilId)).second) {
      PlanAdimi y;
      y.tur = PlanAdimi::Tur::Yeni;
      y.bilet = b;
      y.profilId = cozum->profilId;
      y.tabId = p.tabId;
      y.merkezId = p.merkezId;
      a.adim = adimlar.size();
      adimlar.push_back(std::move(y));
    }
    acilan[anahtar] = std::move(a);
  }
  return adimlar;
}

}  // namespace tabvela::data::mutfak
