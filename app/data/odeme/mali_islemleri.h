// Local fiscal records: receipt numbers entered by hand, events on fiscal
// documents, the fiscal hand-off marks on a bill and the virtual register.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/base/mali/fatura.h"
#include "app/data/denetim/denetim.h"
#include "app/data/odeme/odeme_islemleri.h"

namespace tabvela::data::odeme {

struct ElleFis {
  std::string businessId, tabId, fisNo, cihazId;
  std::optional<std::string> fisTarih;
  int64_t tutar = 0;
  std::optional<std::string> userId;
};
// Refuses an empty receipt number ("Mali fiş numarası boş olamaz.").
void recordFiscalManual(const ElleFis& f);

struct ElleSatis {
  std::string businessId, tabId;
  int64_t tutar = 0;
  std::string yontem;
  std::optional<std::string> yontemId, userId, belgeId;
  int64_t nesil = 0;
};
void okcElleSattim(const ElleSatis& s);
void okcFisEsle(const std::string& businessId, const std::string& belgeId, const std::string& fisNo,
                const std::optional<std::string>& zNo);
void okcIadeEsle(const std::string& businessId, const std::string& belgeId, const std::string& belgeNo,
                 const std::optional<std::string>& belgeTuru, const std::optional<std::string>& belgeTarihi);

struct IptalKarari {
  std::string businessId, tabId;
  std::optional<std::string> userId;
  std::string belgeId;
  std::string secim;  // 'elle_yeniden', 'yeniden_kes' or 'satis_olmadi'
  std::optional<Sebep> sebep;
  bool nushaGeriAlindi = false;
  std::optional<std::string> fisNo, zNo;
  std::vector<OdemeKaydi> odemeler;
};
void okcIptalKarari(const IptalKarari& k);

// Stored with its document kind, the fields trimmed; none clears it.
void okcFaturaTalebiKaydet(const std::string& tabId, const std::optional<mali::FaturaTalebi>& talep);
// `planJson` is a JSON object; this device's register is added to it.
void okcIstendiIsaretle(const std::string& tabId, const std::string& planJson);
void okcBahsisYaz(const std::string& tabId, double tutar);
void okcGeriCek(const std::string& tabId);
// The register department a group's sales go to; none clears the mapping.
void okcKisimAta(const std::string& muhasebeGrupId, std::optional<int64_t> kisimNo);
void okcSanalCihazKur(const std::string& businessId);

}  // namespace tabvela::data::odeme
