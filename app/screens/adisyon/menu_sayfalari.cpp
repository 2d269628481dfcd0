#include "app/screens/adisyon/menu_sayfalari.h"

#include "app/base/para.h"
#include "app/data/adisyon/transfer.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/musteriler.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

namespace {

Node soluk(const tema::Renkler& r, const std::string& m) {
  return p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinAcik).ek("overflow-wrap", "anywhere")), m);
}
Node hataSatiri(const tema::Renkler& r, const std::string& m) {
  return m.empty() ? bos() : p(attr("role", "alert"), style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.kirmiziYazi)), m);
}
Node bolum(const std::string& baslik, Node cocuk) {
  return div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)), strong(baslik),
             std::move(cocuk));
}
Node cipler(std::vector<Node> c) {
  Node n = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  for (auto& x : c) n.cocukEkle(std::move(x));
  return n;
}

}  // namespace

Node TalimatNotuSayfasi(Ctx& c, const TalimatNotuSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto mesgul = c.useState(false);
  const auto istek = useIstekKimligi(c);
  Node govde = div(cls("talimat-notu-sayfasi"), attr("data-sayfa", "talimat-notu"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   soluk(r, "Seçim tabvela notu olarak mutfağa gider."));
  if (p.secenekler.empty()) {
    govde.cocukEkle(soluk(r, "Bu talimatın seçeneği tanımlı değil."));
  } else {
    std::vector<Node> c2;
    auto sec = p.onSec;
    auto kapat = p.onKapat;
    for (const auto& s : p.secenekler) {
      c2.push_back(sayfaCipi(s, false, *mesgul, [sec, kapat, s, mesgul, istek]() {
        if (*mesgul || !sec) return;
        mesgul.set(true);
        sec(s, istek.id(s)).sonra([kapat, mesgul, istek, s](const Soz<>& z) {
          mesgul.set(false);
          if (z.hataliMi()) return uyar("Not eklenemedi", data::hub::kullaniciHatasi(z.hata()));
          istek.yenile(s);
          if (kapat) kapat();
        });
      }, s));
    }
    govde.cocukEkle(cipler(std::move(c2)));
  }
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet, {.baslik = p.talimatAd, .onKapat = [kapat] { if (kapat) kapat(); },
                                   .cocuk = std::move(govde)});
}

Node TransferSayfasi(Ctx& c, const TransferSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  const TransferTanimi& t = p.tanim;
  const bool yukleme = bakiyeYuklemesi(t);
  auto form = c.useState<TransferFormu>(TransferFormu{});
  auto arama = c.useState(std::string());
  auto denendi = c.useState(false);  // errors show after the first press
  auto mesgul = c.useState(false);
  // The entry's id, the same for every retry of this transfer.
  const auto istek = useIstekKimligi(c);
  const auto liste = data::odeme::useMusteriler(c, p.businessId, !yukleme, true);
  std::vector<MusteriAdayi> musteriler;
  for (const auto& m : liste.musteriler)
    musteriler.push_back({m.id, m.soyad && !m.soyad->empty() ? m.ad + " " + *m.soyad : m.ad, m.tel, m.uyeNo});
  const TransferDenetimi d = transferDenetle(t, *form);
  std::string musteriAd;
  for (const auto& m : musteriler)
    if (form->musteriId == m.id) musteriAd = m.ad;
  auto guncelle = [form](ui::Islev<void(TransferFormu&)> f) {
    TransferFormu y = *form;
    f(y);
    form.set(std::move(y));
  };

  Node govde = div(cls("transfer-sayfasi"), attr("data-sayfa", "transfer"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 14).ek("color", r.metin)));
  // Amount: fixed by the definition, or asked.
  if (t.tutar && *t.tutar > 0) {
    govde.cocukEkle(bolum("Tutar (tanımda sabit)", span(attr("data-transfer-tutar", ""), base::formatKurus(*t.tutar))));
  } else {
    govde.cocukEkle(bilesen(kit::Alan, {.etiket = "Tutar",
                                        .zorunlu = true,
                                        .eksik = *denendi && !d.tutarHatasi.empty(),
                                        .hata = *denendi ? d.tutarHatasi : std::string(),
                                        .dolu = true,
                                        .cocuk = bilesen(kit::TutarInput,
                                                         {.deger = form->tutar,
                                                          .onDegisim = [guncelle](const std::string& s) {
                                                            guncelle([s](TransferFormu& f) { f.tutar = s; });
                                                          },
                                                          .hataliCerceve = *denendi && !d.tutarHatasi.empty()})})
                        .anahtar("tutar"));
  }
  // Method: fixed, or asked.
  if (t.hedefYontem == "nakit" || t.hedefYontem == "kart") {
    govde.cocukEkle(bolum("Alınan yöntem (tanımda sabit)", span(*t.hedefYontem == "kart" ? "Kart" : "Nakit")).anahtar("yontem"));
  } else {
    std::vector<Node> y;
    for (const auto& [yid, yad] : {std::pair<std::string, std::string>{"nakit", "Nakit"}, {"kart", "Kart"}}) {
      const std::string id = yid, ad = yad;
      y.push_back(sayfaCipi(ad, form->yontem == id, false,
                            [guncelle, id] { guncelle([id](TransferFormu& f) { f.yontem = id; }); }, "yontem-" + id));
    }
    govde.cocukEkle(bolum("Parayı nasıl aldın",
                          div(cipler(std::move(y)), hataSatiri(r, *denendi ? d.yontemHatasi : std::string())))
                        .anahtar("yontem"));
  }
  // Purpose: a top-up is always a deposit.
  if (!yukleme) {
    std::vector<Node> a;
    for (const auto& [aid, aad] :
         {std::pair<std::string, std::string>{"tahsilat", "Borç ödemesi"}, {"kapora", "Bakiye yükleme"}}) {
      const std::string id = aid, ad = aad;
      a.push_back(sayfaCipi(ad, form->amac == id, false,
                            [guncelle, id] { guncelle([id](TransferFormu& f) { f.amac = id; }); }, "amac-" + id));
    }
    govde.cocukEkle(bolum("Bu para ne için",
                          div(cipler(std::move(a)),
                              soluk(r, "Bakiye yükleme ön ödemedir: ciroya girmez, müşteri harcadığı gün girer.")))
                        .anahtar("amac"));
  }
  // Customer.
  {
    Node m = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                 strong("Müşteri"),
                 bilesen(kit::Input, {.deger = *arama,
                                      .onDegisim = [arama](const std::string& s) { arama.set(s); },
                                      .placeholder = "Ad, telefon ya da üye no ile ara",
                                      .erisimEtiketi = "Müşteri ara"}));
    Node l = div(cls("transfer-musteriler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
    const auto bulunan = musteriAra(musteriler, *arama);
    if (liste.hazir && bulunan.empty()) l.cocukEkle(soluk(r, "Eşleşen müşteri yok."));
    for (const auto* x : bulunan) {
      const std::string id = x->id;
      l.cocukEkle(sayfaSatiri(r, {.sinif = "transfer-musteri", .veriAdi = "data-musteri", .veri = id,
                                  .etiket = musteriEtiketi(*x), .secimli = true, .secili = form->musteriId == id,
                                  .onPress = [guncelle, id] { guncelle([id](TransferFormu& f) { f.musteriId = id; }); }})
                      .anahtar(id));
    }
    m.cocukEkle(std::move(l));
    m.cocukEkle(hataSatiri(r, *denendi ? d.musteriHatasi : std::string()));
    govde.cocukEkle(std::move(m).anahtar("musteri"));
  }
  if (d.tamam() && !musteriAd.empty()) {
    const auto ozet = transferOzeti(musteriAd, *d.tutar, d.amac, d.yontem);
    const std::string& ilk = ozet.first;
    const std::string& ikinci = ozet.second;
    govde.cocukEkle(div(attr("data-bolum", "transfer-ozeti"),
                        style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2).ek("padding", 10)
                                  .ek("border-radius", tema::Yaricap.sm).ek("background", r.yuzey2)),
                        strong(ilk), span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), ikinci))
                        .anahtar("ozet"));
    std::optional<int64_t> borc;
    if (liste.hazir && !liste.bakiyeler.empty()) {
      const auto it = liste.bakiyeler.find(*form->musteriId);
      borc = it == liste.bakiyeler.end() ? 0 : it->second;
    }
    if (auto n = fazlaKaporaNotu(borc, *d.tutar, d.amac))
      govde.cocukEkle(div(attr("data-bolum", "transfer-fazla"), style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), *n)
                          .anahtar("fazla"));
  }

  auto kaydet = [p, form, denendi, mesgul, musteriAd, istek]() {
    if (*mesgul) return;
    const TransferDenetimi d = transferDenetle(p.tanim, *form);
    if (!d.tamam() || musteriAd.empty()) return denendi.set(true);
    mesgul.set(true);
    data::adisyon::CariTahsilat ct{.id = istek.id(), .musteriId = *form->musteriId, .tutar = *d.tutar, .yontem = d.yontem,
                                   .amac = d.amac, .tanimId = p.tanim.id,
                                   .tanimAd = p.tanim.id ? std::optional<std::string>(p.tanim.ad) : std::nullopt,
                                   .aciklama = p.tanim.aciklama, .alanUser = p.userId, .sebep = p.tanim.ad};
    const auto tanim = p.tanim;
    auto kapat = p.onKapat;
    data::adisyon::addCariTahsilat(p.businessId, std::move(ct))
        .sonra([mesgul, kapat, tanim, musteriAd, d, istek](const Soz<std::string>& s) {
          mesgul.set(false);
          if (s.hataliMi()) return uyar("Transfer yapılamadı", data::hub::kullaniciHatasi(s.hata()));
          istek.yenile();
          const auto b = transferBildirimi(tanim, musteriAd, *d.tutar, d.amac, d.yontem);
          uyarBekle(b.first, b.second).sonra([kapat](const Soz<>&) { if (kapat) kapat(); });
        });
  };
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 {.baslik = t.ad,
                  .alt = yukleme ? "Ön ödeme — ciroya harcandığı gün girer."
                                 : "Ödeme yöntemleri arası aktarım — satış değildir, ciroya girmez.",
                  .onKapat = [kapat] { if (kapat) kapat(); },
                  .altAksiyon = bilesen(kit::Buton, {.etiket = yukleme ? "Bakiye yükle" : "Transfer et",
                                                     .onPress = kaydet, .tur = kit::ButonTur::birincil, .buyuk = true,
                                                     .tamGenislik = true, .busy = *mesgul}),
                  .kapatEtiketi = "Vazgeç",
                  .cocuk = std::move(govde)});
}

Node ProfilSayfasi(Ctx& c, const ProfilSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto sec = p.onSec;
  Node liste = div(cls("profil-sayfasi"), attr("data-sayfa", "siparis-profili"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6).ek("color", r.metin)));
  liste.cocukEkle(sayfaSatiri(r, {.sinif = "profil-secenegi", .veriAdi = "data-profil", .veri = "otomatik",
                                  .etiket = "Otomatik", .alt = "Saate göre çözülür (zamanlı olaylar geçerli)",
                                  .secimli = true, .secili = !p.secili,
                                  .onPress = [sec] { if (sec) sec(std::nullopt); }})
                      .anahtar("otomatik"));
  for (const auto& x : p.profiller) {
    const std::string id = x.id;
    const std::string alt = x.takeawayModu == "gelal"   ? "Siparişi GEL-AL yapar"
                            : x.takeawayModu == "paket" ? "Siparişi PAKET yapar"
                                                        : "Bu tabvelaya sabitlenir";
    liste.cocukEkle(sayfaSatiri(r, {.sinif = "profil-secenegi", .veriAdi = "data-profil", .veri = id, .etiket = x.ad,
                                    .alt = alt, .secimli = true, .secili = p.secili == id,
                                    .onPress = [sec, id] { if (sec) sec(id); }})
                        .anahtar(id));
  }
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet, {.baslik = "Sipariş profili", .alt = "Bu tabvelanın fiyat profili",
                                   .onKapat = [kapat] { if (kapat) kapat(); }, .cocuk = std::move(liste)});
}

}  // namespace tabvela::screens::adisyon
