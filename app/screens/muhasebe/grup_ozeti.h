// What the accounting-group screens show of a group, gathered from the
// catalogue's reads: its profile and rate, products, centres and tags.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::muhasebe {

struct GrupOzeti {
  std::string id, ad, kod;
  bool aktif = true;
  std::optional<std::string> profilId, profilAd;
  std::optional<int64_t> profilOrani;  // the profile's own rate
  int64_t urunSayisi = 0;              // any kind, archived included
  int64_t menudeOlmayan = 0;           // no option, no sub-item, no menu button
  std::vector<std::string> birincilMerkezler, ikincilMerkezler;  // ids
  std::vector<std::string> etiketler;                            // "{category} · {tag}"
};

struct GrupKaynaklari {
  const data::Satirlar &gruplar, &profiller;
  const std::vector<data::katalog::KatalogUrunu>& kayitlar;
  const data::Satirlar &butonlar, &merkezBaglari, &istatistik, &kategoriler, &degerler;
};
// Every live group in the groups' order.
std::vector<GrupOzeti> grupOzetleri(const GrupKaynaklari& k);

}  // namespace tabvela::screens::muhasebe
