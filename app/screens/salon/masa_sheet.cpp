// The table sheet: name (unique in its area), area and seats; delete with undo.
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/salon/yazmalar.h"
#include "app/screens/salon/sayfalar.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"

namespace tabvela::screens::salon {

using namespace ui;
namespace ds = data::salon;

void hataGoster(std::exception_ptr e) { uyar("Hata", base::hataMetni(e)); }

namespace {

std::vector<std::string> tekListe(const std::string& s) { return std::vector<std::string>(1, s); }

struct Form {
  std::string ad, kisi;
  std::optional<std::string> alan;
  bool denendi = false;
  bool operator==(const Form&) const = default;
};

ds::MasaAlanlari alanlar(const Form& f) {
  ds::MasaAlanlari m;
  m.ad = std::string(base::kirp(f.ad));
  m.areaId = f.alan;
  if (!f.kisi.empty()) m.kapasite = std::stoll(f.kisi);
  return m;
}

// Area chips: the areas, and "Bölgesiz" for none.
Node bolgeCipleri(const std::vector<Bolge>& bolgeler, const std::optional<std::string>& secili,
                  ui::Islev<void(std::optional<std::string>)> sec) {
  if (bolgeler.empty()) return p(cls("soluk"), "Bölge yok — sekme şeridinden ekleyebilirsin.");
  std::vector<Node> cipler;
  cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Bölgesiz", .aktif = !secili, .onPress = [sec] { sec(std::nullopt); }}));
  for (const auto& b : bolgeler)
    cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = b.ad, .aktif = secili == b.id, .onPress = [sec, id = b.id] { sec(id); }})
                         .anahtar(b.id));
  return div(attr("style", "display:flex;flex-wrap:wrap;gap:8px"), parca(std::move(cipler)));
}

}  // namespace

Node MasaSheet(Ctx& c, const MasaSheetProps& pr) {
  auto form = c.useState<Form>([&] {
    Form f;
    if (pr.masa) {
      f.ad = pr.masa->ad;
      f.alan = pr.masa->alanId;
      if (pr.masa->kapasite) f.kisi = std::to_string(*pr.masa->kapasite);
    } else {
      f.alan = pr.yeniAlan;
    }
    return f;
  });
  auto kaydediyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  auto hata = c.useState(std::string());

  const Form& f = *form;
  const bool yeni = !pr.masa;
  const std::string haric = pr.masa ? pr.masa->id : std::string();
  const bool adBos = base::kirp(f.ad).empty();
  const bool adVar = !adBos && ds::adKullanimda(ozetler(pr.masalar), f.alan, f.ad, haric);
  const std::string adHata = adBos ? (f.denendi ? "Masa adı gerekli" : "") : adVar ? "Bu bölgede aynı adla bir masa var." : "";

  const auto guncelle = [form](auto degis) {
    form.guncelle([&](Form x) {
      degis(x);
      return x;
    });
  };
  const std::string isletme = pr.isletme;
  const std::optional<Masa> masa = pr.masa;
  const auto onKapat = pr.onKapat;
  auto kaydet = [form, kaydediyor, hata, isletme, masa, onKapat, adVar, istek]() -> Soz<> {
    if (*kaydediyor) co_return;
    Form x = *form;
    x.denendi = true;
    form.set(x);
    if (base::kirp(x.ad).empty() || adVar) {
      hata.set("Kırmızı alanları düzelt.");
      co_return;
    }
    kaydediyor.set(true);
    hata.set("");
    try {
      if (masa) co_await ds::updateTable(masa->id, alanlar(x));
      else co_await ds::addTable(istek.id(), isletme, alanlar(x));
      kaydediyor.set(false);
      onKapat();
      co_return;
    } catch (...) {
      hata.set("Kaydedilemedi. Tekrar dene.");
    }
    kaydediyor.set(false);
  };
  const auto geriAl = pr.geriAl;
  const bool dolu = pr.dolu;
  auto sil = [masa, dolu, onKapat, geriAl]() -> Soz<> {
    if (!masa) co_return;
    if (dolu) {
      uyar("Masa silinemez", masa->ad + " üzerinde açık tabvela var. Önce hesabı kapat.");
      co_return;
    }
    const bool evet = co_await onayla("Masayı sil", masa->ad + " silinsin mi?", "Sil");
    if (!evet) co_return;
    try {
      co_await ds::softDeleteTables(tekListe(masa->id));
      const std::string id = masa->id;
      onKapat();
      geriAl("“" + masa->ad + "” silindi", [id]() -> Soz<> { co_await ds::restoreTables(tekListe(id)); });
    } catch (...) {
      hataGoster(std::current_exception());
    }
  };

  Node altlik = div(
      attr("style", "display:flex;gap:8px;justify-content:flex-end;flex-wrap:wrap"),
      yeni ? bos()
           : bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::tehlike,
                                                 .disabled = dolu}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [onKapat] { onKapat(); }, .tur = kit::ButonTur::ikincil}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .busy = *kaydediyor}));

  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = yeni ? "Yeni masa" : "Masayı düzenle",
          .alt = yeni ? "Masa, garsonun masa planında görünür." : "Adı değiştirmek geçmiş tabvelaları bozmaz.",
          .genis = true,
          .onKapat = [onKapat] { onKapat(); },
          .altAksiyon = std::move(altlik),
          .cocuk = div(
              cls("masa-sheet"), attr("style", "display:flex;flex-direction:column;gap:14px"),
              hata->empty() ? bos() : div(cls("kutu kutu-kirmizi"), p(*hata)),
              bilesen(kkit::KAlan,
                      kkit::KAlanProps{.etiket = "Masa adı", .hata = adHata,
                                       .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                        .deger = f.ad,
                                                                        .onDegisim = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.ad = v; }); },
                                                                        .placeholder = "ör. Masa 5 / Teras 2",
                                                                        .ad = "masa-adi",
                                                                        .autoFocus = yeni,
                                                                        .onGonder = kaydet,
                                                                        .hataliCerceve = !adHata.empty()})}),
              bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Bölge",
                                                    .cocuk = bolgeCipleri(pr.bolgeler, f.alan, [guncelle](std::optional<std::string> a) {
                                                      guncelle([&](Form& x) { x.alan = a; });
                                                    })}),
              bilesen(kkit::KAlan,
                      kkit::KAlanProps{.etiket = "Kişi sayısı (isteğe bağlı)",
                                       .ipucu = "Bar tezgahı veya paket masası için 0 girebilirsin.",
                                       .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                        .deger = f.kisi,
                                                                        .onDegisim = [guncelle](const std::string& v) { guncelle([&](Form& x) { x.kisi = ds::ucHane(v); }); },
                                                                        .ad = "kisi",
                                                                        .klavye = "numeric",
                                                                        .enUzun = 3})}),
              dolu ? p(cls("soluk"), "Bu masada açık tabvela var; önce hesabı kapat.") : bos())});
}

}  // namespace tabvela::screens::salon
