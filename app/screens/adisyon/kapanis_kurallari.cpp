/*
 * Turns a bill's figures and a member's keys into decisions and their texts, without writing or
 * keeping any state. Checks run in a fixed order and the first match wins, which settles the
 * message when several apply. Where a rule returns a default result, there is nothing to do or,
 * for the send gate, nothing to ask.
 */
#include "app/screens/adisyon/kapanis_kurallari.h"

#include "app/base/metin.h"
#include "app/data/kanal.h"

namespace tabvela::screens::adisyon {

HizliOdemeKarari hizliOdemeKarari(const KapanisGirdisi& g) {
  using T = HizliOdemeKarari::Tur;
  if (!g.kayitli || g.bos) return {};
  // The key is tested before the balance, so a member without it gets this text even on a bill
  // with nothing left.
  if (!g.yetki.odemeAl) return {T::Uyari, "Tahsilat yetkin yok", "Hesabı kasa ya da müdür kapatır."};
  if (g.kalan <= 0) return {T::Uyari, "Bakiye yok", "Bu tabvelanın ödenecek bakiyesi kalmadı."};
  return {T::Ode, "", "", g.yetki.hesapKapat};
}

bool hizliYontemMi(const std::string& tip) { return tip == "nakit" || tip == "kart" || tip == "diger"; }

bool hesapIkramiGorunur(const KapanisGirdisi& g) {
  return g.kayitli && g.kalan > 0 && (g.yetki.odenmez || g.yetki.ikram);
}

bool tabvelaIptalGorunur(const KapanisGirdisi& g) {
  return g.kayitli && !data::teslimatEkseni(g.kanal) && g.yetki.tabvelaIptal;
}

std::string tabvelaIptalEtiketi(const std::string& kanal) {
  return kanal == "dogrudan" ? "Satışı iptal et" : "Tabvelayı iptal et";
}

IptalKarari tabvelaIptalKarari(const KapanisGirdisi& g, const std::string& b) {
  if (g.odenen > 0)
    return {true, "İptal edilemez", "Bu tabvelada tahsilat var. Önce ödeme ekranından iade/void yapın."};
  // Production outranks the channel, so a direct sale with items in production gets the waste
  // warning too.
  if (g.uretimde)
    return {false, "Tabvelayı iptal et",
            b + ": Bazı ürünler mutfağa/bara düşmüş — iptal edilirse harcanan mal zaiyat olarak kaydedilir. Yine de "
                "iptal edilsin mi?"};
  if (g.kanal == "dogrudan") return {false, "Tabvelayı iptal et", b + " tümüyle iptal edilsin mi?"};
  return {false, "Tabvelayı iptal et", b + " tabvelası tümüyle iptal edilsin mi? Masa boşalır."};
}

TemizlemeKarari temizlemeKarari(const KapanisGirdisi& g, int64_t n, int64_t k) {
  if (!g.kayitli || g.bos || n <= 0) return {};
  const std::string bas = std::to_string(n) + " kalem tabveladan çıkarılacak. ";
  // For n = 3 and k = 2 with 3000 paid, the text names 3 units with 2 in production, a reason is
  // needed and only the lines go.
  return {false,
          k > 0 ? bas + "Bunların " + std::to_string(k) +
                      " tanesi mutfağa/bara düştü — harcanan mal zaiyat olarak kaydedilir."
                : bas + "Hiçbiri mutfağa/bara gitmedi.",
          k > 0, g.odenen > 0 || !g.yetki.tabvelaIptal};
}

std::string hizliOdemeSonrasi(const std::string& kanal, bool grupIcinAcildi, bool geriGidebilir) {
  // Decided before history: a direct sale does not go back even when it could.
  if (kanal == "dogrudan") return grupIcinAcildi ? "/satis" : "";
  if (geriGidebilir) return "geri";
  return kanal == "masa" ? "/masalar" : "/siparisler";
}

bool gruptaMi(bool grupId, bool grupHedefi) { return grupId || grupHedefi; }

std::vector<std::string> odemedenOnceGonderilecekler(bool gonderimKapisi, bool grupta,
                                                     const std::vector<std::string>& gonderilmemis) {
  if (!gonderimKapisi || grupta) return {};
  return gonderilmemis;
}

GonderimKarari gonderimKarari(const GonderimGirdisi& g) {
  using T = GonderimKarari::Tur;
  if (g.kisiGerekli && g.kisi <= 0 && !g.kisiAtla) return {T::KisiSor};
  // Blanks are trimmed away first, and either field alone is enough. The profile name is
  // dereferenced only after this test.
  if (g.musteriProfili && base::kirp(g.musteriAd).empty() && base::kirp(g.musteriTel).empty())
    return {T::MusteriSor, "Müşteri gerekli",
            "\"" + *g.musteriProfili + "\" profilinde siparişi kaydetmeden önce müşteri adı ya da telefonu girilmeli."};
  return {};
}

std::string grupSorusu(const std::string& masaAd) {
  return (masaAd.empty() ? std::string("bu masa") : masaAd) + " için bir sipariş daha alınsın mı?";
}

}  // namespace tabvela::screens::adisyon
