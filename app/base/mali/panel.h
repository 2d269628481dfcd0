// A bill's fiscal documents read together: the item scopes their issued
// receipts cover (which the payment screen takes off the bill's lines) and
// the state of the waiting panel on the payment screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/mali/durum.h"

namespace tabvela::mali {

struct Belge {
  std::string id;
  int64_t nesil = 1;
  bool sanal = false;
};

struct Surum {
  std::string belgeId;
  int64_t surumNo = 0;
  int64_t toplam = 0;
  std::string kapsanan;  // JSON array of scope strings, or a text holding one
};

// For each document folded to `tamamlandi` or `eslendi`: the scopes of the
// version named by its first receipt event's `surum_no` (missing or 0: its
// highest version).
std::vector<std::string> fislenmisKapsam(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                                         const std::vector<Surum>& surumler);

// The events of one document: those on it, and those naming the bill whose
// document has not arrived yet when their generation (`nesil`, default 1)
// is this one's.
std::vector<Olay> belgeOlaylari(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                                const std::string& belgeId, int64_t nesil);

struct PanelDurumu {
  int64_t kalan = 0;
  std::optional<Belge> belge;        // the current document (highest generation)
  std::optional<BelgeDurumu> durum;  // none without a document or event
  bool gonderildi = false;
  int64_t sonSurum = 0, sonToplam = 0;
  bool guncel = false;
  int64_t beklenen = 0;
  bool sanal = false;
  // Where a hand sale goes: a document id (none: a new one) and generation.
  std::optional<std::string> elleBelgeId;
  int64_t elleNesil = 1;
  std::string ton;  // bekliyor, uyari, hata, hazir, tamam
  std::string baslik, metin;
  bool bitti() const { return durum && (durum->durum == "tamamlandi" || durum->durum == "elle"); }
};

// `belgeler` in any order, `surumler` of any document; amounts in kuruş.
PanelDurumu odemePaneliDurumu(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                              const std::vector<Surum>& surumler, int64_t net, int64_t odenen, bool kalemPlani);

}  // namespace tabvela::mali
