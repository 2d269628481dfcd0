#include "app/screens/musteri/tahsilat_formu.h"

#include "app/base/para.h"
#include "app/base/uuid.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/okumalar.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/rozet.h"
#include <memory>
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::musteri {

using namespace ui;
using base::formatKurus;
using kit::Stil;

namespace {

Node formGovdesi() {
  return div(cls("cari-form"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
}

Node dugmeSatiri(Node vazgec, Node ana) {
  return div(cls("cari-form-dugmeler"),
             style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("justify-content", "flex-end")),
             std::move(vazgec), std::move(ana));
}

Node aciklama(const tema::Renkler& r, const std::string& metin) {
  return ui::p(style(Stil().ek("margin", 0).ek("color", r.metinAcik).ek("font-size", 14)), metin);
}

// A choice of chips, each naming itself for tests (data-yontem).
Node cipler(std::vector<Node> c) {
  Node n = div(cls("cari-form-yontemler"), attr("role", "group"),
               style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  for (auto& x : c) n.cocukEkle(std::move(x));
  return n;
}

}  // namespace

std::string tahsilatBasligi(Amac amac) { return amac == Amac::kapora ? "Bakiye yükle" : "Tahsilat al"; }

Node TahsilatForm(Ctx& c, const TahsilatFormProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool kapora = p.amac == Amac::kapora;
  auto tutar = c.useState<std::string>([&] { return baslangicTutari(p.amac, p.bakiye); });
  auto secili = c.useState<std::optional<size_t>>(std::nullopt);
  auto mesgul = c.useState(false);
  auto calisiyor = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  // One id for the entry while the form is open: a retry after a lost answer
  // is the same collection at the backend.
  const auto istek = useIstekKimligi(c);
  const auto satirlar = data::odeme::useOdemeYontemleri(c, true);
  const bool yuklendi = !satirlar.isLoading;
  const auto yontemler = formYontemleri(satirlar.data);
  const size_t sec = secili->value_or(varsayilanYontem(yontemler));
  const int64_t kurus = base::parseTLtoKurus(*tutar);
  const bool gecerli = yuklendi && tutarGecerli(p.amac, kurus, p.bakiye);

  auto gonder = [p, kurus, gecerli, y = yontemler[std::min(sec, yontemler.size() - 1)], mesgul,
                 calisiyor = *calisiyor, istek] {
    if (*calisiyor || !gecerli) return;
    *calisiyor = true;
    mesgul.set(true);
    const bool kapora = p.amac == Amac::kapora;
    data::musteri::CariSecenekleri s{.amac = kapora ? "kapora" : "tahsilat", .yontemId = y.id};
    data::hub::LogBaglami d{p.isletme, p.userId, std::nullopt, std::string(kapora ? "Bakiye yükleme" : "Cari tahsilat")};
    data::musteri::addCariTahsilat(istek.id(), p.isletme, p.musteriId, kurus, y.tur, std::nullopt, d, s)
        .sonra([p, mesgul, calisiyor, kapora, istek](const Soz<std::string>& sonuc) {
          *calisiyor = false;
          mesgul.set(false);
          if (sonuc.hataliMi()) {
            uyar(kapora ? "Bakiye yüklenemedi" : "Tahsilat kaydedilemedi", data::hub::kullaniciHatasi(sonuc.hata()));
            return;
          }
          istek.yenile();
          if (p.onBitti) p.onBitti();
        });
  };

  Node govde = formGovdesi();
  if (kapora)
    govde.cocukEkle(aciklama(r, "Ön ödeme: ciroya girmez, müşterinin bakiyesine eklenir. Müşteri harcadıkça o günün "
                                "cirosuna girer; ödeme ekranında \"Bakiye\" ile düşülür."));
  Node tumu = kapora ? bos()
                     : bilesen(kit::Buton, kit::ButonProps{
                                               .etiket = "Tümü",
                                               .onPress = [tutar, b = p.bakiye] { tutar.set(baslangicTutari(Amac::tahsilat, b)); },
                                               .tur = kit::ButonTur::sessiz});
  govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                         .etiket = "Tutar", .yanAksiyon = std::move(tumu), .dolu = !tutar->empty(),
                                         .cocuk = span(attr("data-alan", "tutar"),
                                                       bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                    .deger = *tutar,
                                                                                    .onDegisim = [tutar](const std::string& s) { tutar.set(s); },
                                                                                    .autoFocus = kapora})) }));
  std::vector<Node> c_;
  for (size_t i = 0; i < yontemler.size(); ++i)
    c_.push_back(span(attr("data-yontem", yontemler[i].tur + (yontemler[i].id ? ":" + *yontemler[i].id : "")),
                      bilesen(kit::Cip, kit::CipProps{.etiket = yontemler[i].ad, .aktif = i == sec,
                                                      .onPress = [secili, i] { secili.set(i); }}))
                     .anahtar("y" + std::to_string(i)));
  govde.cocukEkle(cipler(std::move(c_)));
  const std::string ana = (kapora ? "Bakiye yükle · " : "Tahsil et · ") + formatKurus(std::max<int64_t>(0, kurus));
  govde.cocukEkle(dugmeSatiri(
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = p.onVazgec, .tur = kit::ButonTur::ikincil}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = ana, .onPress = gonder, .tur = kit::ButonTur::birincil,
                                          .busy = *mesgul, .disabled = !gecerli})));
  return govde;
}

Node IadeForm(Ctx& c, const IadeFormProps& p) {
  const auto& r = tema::useRenkler(c);
  const int64_t kalan = std::max<int64_t>(0, p.kalan);
  // One id for the refund while the form is open: a retry after a lost
  // answer is the same refund at the backend.
  auto iadeId = c.useState<std::string>([] { return base::uuid(); });
  auto tutar = c.useState<std::string>([&] { return base::kurusToInput(kalan); });
  auto nakit = c.useState(true);
  auto not_ = c.useState(std::string());
  auto mesgul = c.useState(false);
  auto calisiyor = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  const int64_t kurus = base::parseTLtoKurus(*tutar);
  const bool gecerli = iadeGecerli(kurus, kalan);

  auto gonder = [p, kurus, gecerli, id = *iadeId, yontem = std::string(*nakit ? "nakit" : "havale"), metin = *not_,
                 mesgul, calisiyor = *calisiyor] {
    if (*calisiyor || !gecerli) return;
    *calisiyor = true;
    mesgul.set(true);
    const std::string k(base::kirp(metin));
    data::musteri::bakiyeIade(id, p.isletme, p.musteriId, kurus, yontem,
                              k.empty() ? std::nullopt : std::optional<std::string>(k))
        .sonra([p, mesgul, calisiyor](const Soz<data::musteri::IadeSonucu>& s) {
          *calisiyor = false;
          mesgul.set(false);
          if (s.hataliMi()) return uyar("İade yapılamadı", data::musteri::iadeHataMetni(s.hata()));
          if (p.onBitti) p.onBitti(s.deger());
        });
  };

  Node govde = formGovdesi();
  govde.cocukEkle(aciklama(r, "Kalan bakiye " + formatKurus(kalan) + ". Para kasadan ödenir; makbuzu müşteriye imzalatın."));
  govde.cocukEkle(bilesen(
      kit::Alan,
      kit::AlanProps{.etiket = "Tutar",
                     .yanAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Tümü",
                                                                       .onPress = [tutar, kalan] { tutar.set(base::kurusToInput(kalan)); },
                                                                       .tur = kit::ButonTur::sessiz}),
                     .dolu = !tutar->empty(),
                     .cocuk = span(attr("data-alan", "tutar"),
                                   bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                .deger = *tutar,
                                                                .onDegisim = [tutar](const std::string& s) { tutar.set(s); }}))}));
  std::vector<Node> c_;
  c_.push_back(span(attr("data-yontem", "nakit"),
                    bilesen(kit::Cip, kit::CipProps{.etiket = "Nakit", .aktif = *nakit, .onPress = [nakit] { nakit.set(true); }})));
  c_.push_back(span(attr("data-yontem", "havale"),
                    bilesen(kit::Cip, kit::CipProps{.etiket = "Havale", .aktif = !*nakit, .onPress = [nakit] { nakit.set(false); }})));
  govde.cocukEkle(cipler(std::move(c_)));
  govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                         .etiket = "Not (opsiyonel) — ör. üyelik bitti", .dolu = !not_->empty(),
                                         .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                          .deger = *not_,
                                                                          .onDegisim = [not_](const std::string& s) { not_.set(s); },
                                                                          .enUzun = 200,
                                                                          .erisimEtiketi = "Not"})}));
  govde.cocukEkle(dugmeSatiri(
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = p.onVazgec, .tur = kit::ButonTur::ikincil}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "İade et · " + formatKurus(std::max<int64_t>(0, kurus)),
                                          .onPress = gonder, .tur = kit::ButonTur::tehlike, .busy = *mesgul,
                                          .disabled = !gecerli})));
  return govde;
}

}  // namespace tabvela::screens::musteri
