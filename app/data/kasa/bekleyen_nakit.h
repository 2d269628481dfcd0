// What this till's drawer holds that the backend's figures do not show: its
// cash payments still in the upload queue (the backend stamps a payment into
// the window in which it arrives, so a close before the upload would leave
// it to the next close), and its cash payments the backend refused for good
// (rejected-write inbox) although the money was taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/kasa/kapanis_hesabi.h"
#include "app/data/yerel/sorgu.h"
#include "app/data/yerel/veritabani.h"
#include "app/ui/bilesen.h"
#include "app/ui/islev.h"

namespace tabvela::data::kasa {

struct NakitTahsilat {
  std::string id, tabId;
  int64_t tutar = 0;
  std::string mesaj;  // the backend's refusal; empty for a queued one
  bool operator==(const NakitTahsilat&) const = default;
};
NakitOzeti ozetle(const std::vector<NakitTahsilat>& v);

// Payments of the business in cash (kind 'nakit' or a method counted in the
// drawer), voids included, still queued for upload, in queue order.
std::vector<NakitTahsilat> bekleyenNakitTahsilatlar(Veritabani& db, const std::string& businessId);

// The inbox's cash payments of the business (inserts only), oldest first;
// a refusal because the backend holds that very payment already (23505) is
// left out: the backend counts it.
Sorgu reddedilenNakitSorgusu(const std::string& businessId);
// Of its rows, those refused at or after `baslangic` (ISO): a close's window.
std::vector<NakitTahsilat> reddedilenNakit(const Satirlar& redler, const std::string& baslangic);
std::vector<NakitTahsilat> useReddedilenNakit(ui::Ctx& c, const std::string& businessId, const std::string& baslangic);

// The close's view of the queue: sends it when mounted and every
// KUYRUK_DENEME_MS until it is `hazir` (or on `gonder`). `hazir`: no cash
// payment of the business is queued, and if some were while mounted, an
// attempt ended after they had gone, at `bosaldi` (ISO): they reached the
// backend before that moment, so the expected cash is read up to it at least.
inline constexpr double KUYRUK_DENEME_MS = 3000;
struct KasaKuyrugu {
  NakitOzeti bekleyen;
  bool gonderiliyor = false;
  bool hazir = false;
  std::string bosaldi;
  ui::Islev<void()> gonder;
};
KasaKuyrugu useKasaKuyrugu(ui::Ctx& c, const std::string& businessId);

}  // namespace tabvela::data::kasa
