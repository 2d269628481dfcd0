#include "app/data/okuma/para_kancasi.h"

#include "app/data/okuma/para_okuma.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu usePayments(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, usePaymentsSorgusu, tabId); }
SorguSonucu useTabBahsis(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, useTabBahsisSorgusu, tabId); }

SorguSonucu useOdemeYontemleri(ui::Ctx& c, bool yalnizAktif) {
  return kapsamliOku(c, useOdemeYontemleriSorgusu, yalnizAktif);
}

SorguSonucu useBelgesizOdemeler(ui::Ctx& c, const std::string& tabId) {
  return kapsamliOku(c, useBelgesizOdemelerSorgusu, tabId);
}

SorguSonucu useBelgeOdemeleri(ui::Ctx& c, const std::string& belgeId) {
  return kapsamliOku(c, useBelgeOdemeleriSorgusu, belgeId);
}

SorguSonucu useAcikDonem(ui::Ctx& c) { return kapsamliOku(c, useAcikDonemSorgusu); }

SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return kapsamliOku(c, useExpensesSorgusu, baslangic, bitis);
}

}  // namespace tabvela::data
