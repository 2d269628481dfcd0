#include "app/screens/adisyon/transfer_kurallari.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::screens::adisyon {

TransferTanimi bakiyeYukleTanimi() { return {std::nullopt, "Bakiye yükle", std::nullopt, std::nullopt, std::nullopt}; }

std::optional<std::string> fazlaKaporaNotu(std::optional<int64_t> borc, int64_t tutar, std::string_view amac) {
  if (amac != "tahsilat" || !borc || tutar <= std::max<int64_t>(*borc, 0)) return std::nullopt;
  if (*borc <= 0) return "Müşterinin borcu yok: " + base::formatKurus(tutar) + " bakiyeye yüklenir (kapora).";
  return base::formatKurus(*borc) + " borç kapanır; kalan " + base::formatKurus(tutar - *borc) +
         " bakiyeye yüklenir (kapora).";
}

TransferDenetimi transferDenetle(const TransferTanimi& t, const TransferFormu& f) {
  TransferDenetimi d;
  if (t.tutar && *t.tutar > 0) {
    d.tutar = t.tutar;
  } else {
    const auto metin = base::kirp(f.tutar);
    if (metin.empty() || !base::paraGecerli(metin) || base::parseTLtoKurus(metin) <= 0) d.tutarHatasi = "Tutar gerekli.";
    else d.tutar = base::parseTLtoKurus(metin);
  }
  if (t.hedefYontem == "nakit" || t.hedefYontem == "kart") d.yontem = *t.hedefYontem;
  else if (f.yontem == "nakit" || f.yontem == "kart") d.yontem = *f.yontem;
  else d.yontemHatasi = "Yöntem seç.";
  d.amac = bakiyeYuklemesi(t) || f.amac == "kapora" ? "kapora" : "tahsilat";
  if (!f.musteriId || f.musteriId->empty()) d.musteriHatasi = "Müşteri seç.";
  return d;
}

std::pair<std::string, std::string> transferOzeti(std::string_view musteriAd, int64_t tutar, std::string_view amac,
                                                  std::string_view yontem) {
  const bool kapora = amac == "kapora";
  std::string ilk = std::string(musteriAd) + (kapora ? " hesabına " : " hesabından ") + base::formatKurus(tutar);
  std::string ikinci = std::string(yontem == "kart" ? "KART" : "NAKİT") + " olarak alındı";
  if (kapora) ikinci += " · bakiyeye yüklenir (ciroya girmez)";
  return {std::move(ilk), std::move(ikinci)};
}

std::pair<std::string, std::string> transferBildirimi(const TransferTanimi& t, std::string_view musteriAd, int64_t tutar,
                                                      std::string_view amac, std::string_view yontem) {
  std::string m = std::string(musteriAd) + " · " + base::formatKurus(tutar) +
                  (yontem == "kart" ? " kartla alındı" : " nakit alındı");
  if (amac == "kapora") m += " — bakiyeye yüklendi (ciroya girmez)";
  return {bakiyeYuklemesi(t) ? "Bakiye yüklendi" : "Transfer tamam", std::move(m)};
}

std::vector<const MusteriAdayi*> musteriAra(const std::vector<MusteriAdayi>& musteriler, std::string_view sorgu) {
  const std::string q = base::trKucuk(base::kirp(sorgu));
  std::vector<const MusteriAdayi*> o;
  for (const auto& m : musteriler) {
    if (o.size() >= 30) break;
    const bool uyar = q.empty() || base::trKucuk(m.ad).find(q) != std::string::npos ||
                      (m.tel && m.tel->find(q) != std::string::npos) || (m.uyeNo && base::trKucuk(*m.uyeNo) == q);
    if (uyar) o.push_back(&m);
  }
  return o;
}

std::string musteriEtiketi(const MusteriAdayi& m) {
  std::string e = m.ad;
  if (m.uyeNo && !m.uyeNo->empty()) e += " · Üye " + *m.uyeNo;
  if (m.tel && !m.tel->empty()) e += " · " + *m.tel;
  return e;
}

}  // namespace tabvela::screens::adisyon
