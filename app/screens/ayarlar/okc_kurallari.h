// The fiscal settings' rules, pure over what they read: the register's
// departments from its stored parameters, each accounting group's mapping
// (its automatic department and the line that explains it), and whether a
// fiscal mode change may go ahead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::screens::ayarlar {

struct OkcKisim {
  int64_t no = 0;
  std::string ad;
  int64_t kdvBazPuan = 0;  // VAT rate × 100
  bool operator==(const OkcKisim&) const = default;
};
// `kisimlar` of the register's `mali_parametreler` JSON; entries without a
// number are dropped; unreadable text gives none.
std::vector<OkcKisim> kisimlarOku(const std::optional<std::string>& maliParametreler);

struct GrupEslemesi {
  std::optional<int64_t> otomatik;  // the one department of the group's rate, when unmapped
  std::string kdv;                  // "KDV %10" or "Vergi profili yok"
  std::string not_;                 // what the mapping comes to, may be empty
  bool operator==(const GrupEslemesi&) const = default;
};
// `oran` the group's VAT percent (none without a tax profile), `esli` its
// mapped department, `farkliUrun` its products of another rate.
GrupEslemesi grupEslemesi(std::optional<double> oran, std::optional<int64_t> esli, int64_t farkliUrun,
                          const std::vector<OkcKisim>& kisimlar);
// Whether a department's rate is the group's (a group without a rate takes none).
bool kisimUygun(std::optional<double> oran, const OkcKisim& k);
// "%10", "%8,5"
std::string oranMetni(double oran);

struct KipEngeli {
  std::string baslik, mesaj;
  bool operator==(const KipEngeli&) const = default;
};
// Why the change from `eski` to `yeni` cannot go ahead, if it cannot:
// open bills with payments taken in the app while leaving 'kapali', a live
// mode without a real register.
std::optional<KipEngeli> kipEngeli(const std::string& eski, const std::string& yeni, int64_t odemeliAcik,
                                   const std::optional<std::string>& saglayici);
std::string kipAdi(const std::string& kip);          // "Kapalı", "Sanal (test)", "Canlı"
std::string kipOnayMetni(const std::string& kip);    // the confirmation's text

}  // namespace tabvela::screens::ayarlar
