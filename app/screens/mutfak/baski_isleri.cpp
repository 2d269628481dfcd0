// "/ayarlar/baski-isleri": the print jobs the tills opened, newest first. No
// print agent runs in this system, so jobs wait as "Bekliyor" and the note
// says that this is not a fault.
#include "app/data/hub/hata.h"
#include "app/data/mutfak/baski_isleri.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/screens/mutfak/donanim_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::okuma::metinVeyaBos;

kit::RozetTon ton(std::string_view t) {
  if (t == "mavi") return kit::RozetTon::mavi;
  if (t == "yesil") return kit::RozetTon::yesil;
  if (t == "kirmizi") return kit::RozetTon::kirmizi;
  if (t == "sari") return kit::RozetTon::sari;
  return kit::RozetTon::notr;
}

Node BaskiIsleriEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto isler = m::useBaskiIsleri(c);
  const auto partiler = m::useBaskiPartileri(c);
  const auto profiller = m::useYazdirmaProfilleri(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);

  m::IsAdlari adlar;
  for (const auto& x : merkezler.merkezler) adlar.merkez[x.id] = x.ad;
  for (const auto& p : profiller.data) adlar.profil[metinVeyaBos(p, "id")] = metinVeyaBos(p, "ad");
  for (const auto& p : partiler.data) ++adlar.partiSayisi[metinVeyaBos(p, "is_id")];
  std::vector<std::string> tabIdleri;
  for (const auto& is : isler.data)
    if (auto t = is.metin("tab_id")) tabIdleri.push_back(*t);
  for (const auto& m : m::useBaskiMasalari(c, std::move(tabIdleri)).data)
    adlar.masa[metinVeyaBos(m, "tab_id")] = metinVeyaBos(m, "masa_ad");

  std::vector<Node> satirlar;
  for (const auto& is : isler.data) {
    const std::string id = metinVeyaBos(is, "id");
    const std::string durum = metinVeyaBos(is, "durum");
    const auto d = m::baskiDurumu(durum);
    const std::string kod = m::biletKodu(metinVeyaBos(is, "ilk_gonderim_id"));
    Node yeniden = bos();
    if (m::yenidenKuyruklanabilir(durum))
      yeniden = bilesen(kit::Buton, kit::ButonProps{
                                        .etiket = "Yeniden",
                                        .onPress = [id, kod]() -> Soz<> {
                                          const bool evet = co_await onayla(
                                              kod + " yeniden kuyruğa alınsın mı?",
                                              "İş ANA yazıcıdan baştan denenir. Kâğıt daha önce çıkmış olabilir — "
                                              "mutfakta kopya oluşabilir.",
                                              "Kuyruğa al");
                                          if (!evet) co_return;
                                          try {
                                            co_await m::baskiIsiniYenidenKuyrukla(id);
                                          } catch (...) {
                                            uyar("Olmadı", data::hub::kullaniciHatasi(std::current_exception()));
                                          }
                                        },
                                        .tur = kit::ButonTur::ikincil,
                                        .kucuk = true});
    const auto hata = is.metin("hata");
    satirlar.push_back(
        div(cls("baski-isi"), attr("data-baski-isi", kod),
            style("display:flex;gap:12px;align-items:center;padding:12px 16px;border-top:1px solid " +
                  std::string(r.envSatirAyrac)),
            div(style("flex:1;min-width:0"),
                div(style("display:flex;gap:8px;align-items:center;flex-wrap:wrap"),
                    strong(style("color:" + std::string(r.envMetin)), kod),
                    bilesen(kit::Rozet, kit::RozetProps{.metin = *d.etiket ? d.etiket : durum, .ton = ton(d.ton)})),
                div(style("font-size:13px;color:" + std::string(r.envMetinSoluk) + ";overflow-wrap:anywhere"),
                    m::isAyrintisi(is, adlar)),
                hata ? div(style("font-size:13px;color:" + std::string(r.kirmiziDolgu)), *hata) : bos()),
            std::move(yeniden))
            .anahtar(id));
  }
  Node govde = satirlar.empty() && !isler.isLoading
                   ? bilesen(BosListe, NotKartiProps{"Henüz baskı işi yok",
                                                     "Bir üretim merkezine yazdırma profili atanıp o merkeze sipariş "
                                                     "düştüğünde iş burada görünür. Yalnız ekran (KDS) olan merkezler "
                                                     "kâğıt basmaz, iş de açılmaz."})
                   : parca(std::move(satirlar));
  return bilesen(
      kkit::KListeSayfa,
      kkit::KListeSayfaProps{
          .baslik = "Baskı İşleri",
          .altBaslik = "Mutfak biletleri ve fişler için açılan baskı işleri; hangisi basıldı, hangisi takıldı.",
          .ustEk = bilesen(NotKarti, NotKartiProps{"Kâğıda baskı yakında",
                                                   "İşler doğru biçimde açılıyor ve kuyrukta bekliyor; yazıcıdan "
                                                   "kâğıda baskı yakında etkinleşecek. O zamana kadar işler "
                                                   "“Bekliyor” durumunda kalır — arıza değil."}),
          .cocuk = std::move(govde)});
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar/baski-isleri", tabvela::screens::mutfak::BaskiIsleriEkrani);
