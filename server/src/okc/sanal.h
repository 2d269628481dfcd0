// The virtual register: a register kept in the backend's own tables for
// trials. As a provider it holds the baskets the backend hands it; its
// cashier actions (the `sanal-okc` screen) lock, pay and cancel them and take
// the Z report; its notices back to the backend can be made to repeat, get
// lost or arrive late, so the recovery paths can be tried.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/okc/saglayici.h"

namespace tabvela::sunucu::okc {

class SanalSaglayici : public Saglayici {
 public:
  std::string sepetGonder(db::Baglanti& b, const Cihaz& c, const GonderilecekSepet& s) override;
  bool sepetSil(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) override;
  SepetHali sorgula(db::Baglanti& b, const Cihaz& c, const std::string& sepetId, bool kilitAc) override;
  nlohmann::json parametreOku(db::Baglanti& b, const Cihaz& c) override;
};

// A refusal of a cashier action, with its HTTP status.
struct KasiyerHatasi : std::runtime_error {
  KasiyerHatasi(int d, const std::string& m) : std::runtime_error(m), durum(d) {}
  int durum;
};

// The business's virtual register: refused unless the business runs in mode
// 'sanal' and its first active register is a virtual one.
Cihaz sanalCihaz(db::Baglanti& b, const std::string& businessId);

nlohmann::json sanalSepetler(db::Baglanti& b, const Cihaz& c, bool hepsi);
void sanalKilitle(db::Baglanti& b, const Cihaz& c, const std::string& sepetId);
void sanalVazgec(db::Baglanti& b, const Cihaz& c, const std::string& sepetId);
// odemeler: [{tip, tutar}] summing to the basket's total; hata: the notice
// fault ({tekrar: n} | {kayip: true} | {gecikmeMs: n}) or null.
nlohmann::json sanalOde(db::Baglanti& b, const Cihaz& c, const std::string& sepetId, const nlohmann::json& odemeler,
                        const nlohmann::json& hata);
void sanalFisIptal(db::Baglanti& b, const Cihaz& c, const std::string& sepetId);
nlohmann::json sanalZAl(db::Baglanti& b, const Cihaz& c, const std::string& userId);

// The ids of the notices due at `simdi` (a timestamptz text; empty: now), of
// one basket or of all, oldest first; a parked notice, and the later ones of
// its basket, are not due.
std::vector<std::string> sanalBekleyenBildirimler(db::Baglanti& b, const std::string& simdi,
                                                  const std::optional<std::string>& sepetId = std::nullopt);
// Delivers one notice to the backend's receiver in the caller's transaction;
// false when it is no longer due or an earlier one of its basket is parked. Throws BozukKayit when the bill's rows
// cannot be read.
bool sanalBildirimTeslim(db::Baglanti& b, const std::string& id);
// Takes a notice out of delivery for good, with the reason.
void sanalBildirimBeklet(db::Baglanti& b, const std::string& id, const std::string& hata);

}  // namespace tabvela::sunucu::okc
