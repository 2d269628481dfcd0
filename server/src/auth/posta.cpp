/*
 * Delivers a mail through the SMTP relay or writes it as a file into the spool folder. Requests
 * enter through postaKuyrugaAl: without a relay it spools on the caller's thread, otherwise it
 * queues a job with its own copy of the settings. A single detached worker takes jobs in order and
 * runs postaGonder, which falls back to the spool when the relay fails.
 */
#include "server/src/auth/posta.h"

#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "server/src/app/gunluk.h"
#include "server/src/auth/jeton.h"
#include "server/src/auth/smtp.h"

namespace tabvela::sunucu::auth {
namespace {

std::string kuyrugaYaz(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde) {
  std::error_code ec;
  // The error code is not read here: if the folder is missing, the stream check below throws.
  std::filesystem::create_directories(a.postaKlasoru, ec);
  const std::string yol =
      a.postaKlasoru + "/" + std::to_string(simdiSn()) + "-" + rastgeleJeton().substr(0, 12) + ".eml";
  // A new file would get mode 0666; this mask cuts it to 0600, so other users cannot read a
  // one-time link.
  const mode_t eski = umask(077);
  std::ofstream f(yol, std::ios::trunc);
  umask(eski);
  f << "To: " << alici << "\r\nSubject: " << konu << "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" << govde;
  // Closing flushes the buffer, so a full disk may show only now; the check must follow it.
  f.close();
  if (!f) throw std::runtime_error("posta kuyruğa yazılamadı: " + a.postaKlasoru);
  gunluk("bilgi", "posta.kuyrukta", {{"alici", alici}, {"konu", konu}});
  return yol;
}

}  // namespace

std::string postaGonder(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde) {
  if (a.smtpAdresi.empty()) return kuyrugaYaz(a, alici, konu, govde);
  SmtpRelay r{.kullanici = a.smtpKullanici, .parola = a.smtpParola, .gonderen = a.postaGonderen};
  smtpAdresiAyir(a.smtpAdresi, r.sunucu, r.port);  // checked when the settings were read
  try {
    smtpGonder(r, alici, konu, govde);
    gunluk("bilgi", "posta.iletildi", {{"alici", alici}, {"konu", konu}});
    return "";
  } catch (const std::exception& h) {
    gunluk("hata", "posta.iletilemedi", {{"alici", alici}, {"konu", konu}, {"hata", h.what()}});
  }
  return kuyrugaYaz(a, alici, konu, govde);
}

namespace {

struct PostaIsi {
  Ayarlar a;
  std::string alici, konu, govde;
};

// One worker for the whole process, started by the first relayed message.
class PostaIscisi {
 public:
  static PostaIscisi& tek() {
    static PostaIscisi* i = new PostaIscisi();  // never destroyed: the thread may outlive main's statics
    return *i;
  }
  void ekle(PostaIsi is) {
    {
      std::lock_guard<std::mutex> k(m_);
      isler_.push_back(std::move(is));
    }
    cv_.notify_one();
  }

 private:
  // t_ is declared last, so the mutex, condition and queue exist before the thread touches them.
  PostaIscisi() : t_([this] { calis(); }) { t_.detach(); }
  void calis() {
    while (true) {
      std::unique_lock<std::mutex> k(m_);
      cv_.wait(k, [&] { return !isler_.empty(); });
      PostaIsi is = std::move(isler_.front());
      isler_.pop_front();
      // Unlocked before sending, so ekle never waits for a slow relay.
      k.unlock();
      // An exception leaving the thread would end the process.
      try {
        postaGonder(is.a, is.alici, is.konu, is.govde);
      } catch (const std::exception& h) {
        gunluk("hata", "posta.kayboldu", {{"alici", is.alici}, {"konu", is.konu}, {"hata", h.what()}});
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<PostaIsi> isler_;
  std::thread t_;
};

}  // namespace

void postaKuyrugaAl(const Ayarlar& a, std::string alici, std::string konu, std::string govde) {
  if (a.smtpAdresi.empty()) {
    kuyrugaYaz(a, alici, konu, govde);
    return;
  }
  PostaIscisi::tek().ekle({a, std::move(alici), std::move(konu), std::move(govde)});
}

}  // namespace tabvela::sunucu::auth
