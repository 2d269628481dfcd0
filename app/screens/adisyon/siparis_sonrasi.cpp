#include "app/screens/adisyon/siparis_sonrasi.h"

#include "app/base/uuid.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {

std::string yeniBaslangicAdresi(const std::string& cagiranRota, const std::string& girisEkrani,
                                const std::string& yeniId) {
  std::string hedef = !cagiranRota.empty() ? cagiranRota : girisEkrani.empty() ? "satis" : girisEkrani;
  if (hedef.front() != '/') hedef = "/" + hedef;
  if (hedef == "/satis") hedef += "?yeni=" + yeniId;
  return hedef;
}

ui::Islev<void(const std::string&)> useSiparisSonrasiEylem(ui::Ctx& c) {
  const std::string eylem = data::useSiparisSonrasi(c);
  const std::string giris = data::useGirisEkrani(c).ekran;
  const auto& oturum = c.useContext(cerceve::CerceveOturumuBaglami);
  auto* yon = &ui::useYonlendirici(c);
  auto cikis = oturum.cikisYap;
  return [eylem, giris, cikis, yon](const std::string& rota) {
    if (eylem == "cikis") {
      if (cikis) cikis();
    } else if (eylem == "yeni") {
      yon->replace(yeniBaslangicAdresi(rota, giris, base::uuid()));
    }
  };
}

}  // namespace tabvela::screens::adisyon
