// The add pipeline's gate: one add runs at a time per bill screen; plain taps
// made meanwhile (a product with no options, instructions, seat or quantity)
// wait in order, at most 20; anything else is dropped. A failed add drops the
// waiting taps, so taps made during a failure are never replayed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace tabvela::screens::adisyon {

inline constexpr std::size_t BEKLEYEN_DOKUNUS_SINIRI = 20;

enum class DokunusKarari {
  Calistir,  // nothing runs: go through the add's steps now
  Kuyrukta,  // waits behind the running add
  Yoksay,    // dropped: not plain, or the queue is full
};

template <class Dokunus>
class DokunusKuyrugu {
 public:
  // A new tap. While an add runs, or a waiting tap has been handed over but
  // not started, a plain tap queues behind the others (so a tap can never
  // overtake one made before it).
  DokunusKarari dokunus(Dokunus d, bool duz) {
    if (durum_ == Durum::Bos) return DokunusKarari::Calistir;
    if (!duz || bekleyen_.size() >= BEKLEYEN_DOKUNUS_SINIRI) return DokunusKarari::Yoksay;
    bekleyen_.push_back(std::move(d));
    return DokunusKarari::Kuyrukta;
  }
  // The add has reached its first write (before its first wait).
  void basla() { durum_ = Durum::Calisiyor; }
  // A tap stopped before adding (a sheet opened instead): nothing runs; the
  // taps still waiting move on when the next add ends.
  void vazgec() { durum_ = Durum::Bos; }
  // The add ended. A failure drops every waiting tap. Otherwise the first
  // waiting tap, if any, is handed over: the caller runs it on the next turn
  // of the event loop and calls basla() or vazgec() for it.
  std::optional<Dokunus> bitti(bool basarili) {
    if (!basarili) bekleyen_.clear();
    if (bekleyen_.empty()) {
      durum_ = Durum::Bos;
      return std::nullopt;
    }
    durum_ = Durum::Devir;
    Dokunus d = std::move(bekleyen_.front());
    bekleyen_.pop_front();
    return d;
  }

  bool mesgul() const { return durum_ != Durum::Bos; }
  std::size_t bekleyenSayisi() const { return bekleyen_.size(); }

 private:
  enum class Durum { Bos, Calisiyor, Devir };
  Durum durum_ = Durum::Bos;
  std::deque<Dokunus> bekleyen_;
};

}  // namespace tabvela::screens::adisyon
