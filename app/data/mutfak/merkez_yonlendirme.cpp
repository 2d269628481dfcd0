#include "app/data/mutfak/merkez_yonlendirme.h"

#include <algorithm>

namespace tabvela::data::mutfak {

bool merkezEslesir(const YonlendirilenKalem& k, const UretimMerkezi& m,
                   const std::vector<MerkezKurali>& kurallar) {
  if (m.tumKalemler) return true;
  return std::any_of(kurallar.begin(), kurallar.end(), [&](const MerkezKurali& r) {
    if (r.merkezId != m.id) return false;
    if (r.kapsam == "kategori") return r.hedefId && k.kategoriId && *r.hedefId == *k.kategoriId;
    if (r.kapsam == "istasyon") return r.hedefKod && k.istasyon && *r.hedefKod == *k.istasyon;
    return false;
  });
}

bool merkezSuzgecKosulu(const YonlendirilenKalem& k, const UretimMerkezi& m,
                        const std::vector<UretimMerkezi>& merkezler,
                        const std::vector<MerkezKurali>& kurallar) {
  if (merkezEslesir(k, m, kurallar)) return true;
  return std::none_of(merkezler.begin(), merkezler.end(),
                      [&](const UretimMerkezi& diger) { return merkezEslesir(k, diger, kurallar); });
}

bool kdsMerkezindeGorunur(const YonlendirilenKalem& k, const UretimMerkezi* secili,
                          const std::vector<UretimMerkezi>& merkezler,
                          const std::vector<MerkezKurali>& kurallar) {
  if (!secili || secili->tumKalemler) return true;
  if (k.merkezId) return *k.merkezId == secili->id;
  return merkezSuzgecKosulu(k, *secili, merkezler, kurallar);
}

const UretimMerkezi* merkeziCoz(std::string_view secim, const std::vector<UretimMerkezi>& merkezler,
                                       const std::vector<MerkezKurali>& kurallar) {
  if (secim.empty() || secim == TUM_MERKEZLER) return nullptr;
  for (const auto& m : merkezler)
    if (m.id == secim) return &m;
  if (secim == "mutfak" || secim == "bar")
    for (const auto& r : kurallar)
      if (r.kapsam == "istasyon" && r.hedefKod && *r.hedefKod == secim)
        for (const auto& m : merkezler)
          if (m.id == r.merkezId) return &m;
  return nullptr;
}

bool istasyonKuraliVar(const std::vector<MerkezKurali>& kurallar) {
  return std::any_of(kurallar.begin(), kurallar.end(),
                     [](const MerkezKurali& r) { return r.kapsam == "istasyon"; });
}

std::string merkezRenkAdi(const std::optional<std::string>& renk) {
  if (renk == "sari") return "Sarı";
  if (renk == "mavi") return "Mavi";
  if (renk == "yesil") return "Yeşil";
  return "Nötr";
}

}  // namespace tabvela::data::mutfak
