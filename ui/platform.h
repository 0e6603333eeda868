#pragma once
// Small interfaces over the clock, random numbers, the printer and free memory, so tests can fix them.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ui {

struct LocalTime {
  int year = 1989, month = 1, day = 1;     // month 1..12
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;                         // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // A value that changes from moment to moment, to seed the generator.
  virtual std::uint32_t seed() const = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  virtual void seed(std::uint32_t value) = 0;
  // Uniform integer in [low, high].
  virtual int uniform(int low, int high) = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool ready() = 0;
  // Plain text: lines end with CR LF, a form feed (12) ends a page. False when it could not be handed over.
  virtual bool print(const std::string& text) = 0;
};

// Stands in for "the largest free memory block": asked before a large allocation.
class Memory {
 public:
  virtual ~Memory() = default;
  virtual bool canAllocate(std::size_t bytes) const = 0;
};

// Real implementations.
class SystemClock : public Clock {
 public:
  LocalTime now() const override;
  std::uint32_t seed() const override;
};

class StdRandom : public Random {
 public:
  void seed(std::uint32_t value) override { engine_.seed(value); }
  // Once at start-up: the system's entropy mixed with the clock, so no two runs draw alike.
  void seedFromSystem(const Clock& clock);
  int uniform(int low, int high) override;

 private:
  std::mt19937 engine_{12345u};
};

// Hands each report to the print spooler (`lp`, spawned without a shell); ready when lp has somewhere to
// send it: a destination named by LPDEST or PRINTER, or a system default destination.
class SpoolerPrinter : public Printer {
 public:
  bool ready() override;
  bool print(const std::string& text) override;
};

class SystemMemory : public Memory {
 public:
  bool canAllocate(std::size_t bytes) const override;
};

// Test doubles.
class FixedClock : public Clock {
 public:
  LocalTime time;
  std::uint32_t seedValue = 1;
  LocalTime now() const override { return time; }
  std::uint32_t seed() const override { return seedValue; }
};

class RecordingPrinter : public Printer {
 public:
  bool isReady = true;
  bool accepts = true;
  std::vector<std::string> printed;
  bool ready() override { return isReady; }
  bool print(const std::string& text) override {
    if (!accepts) return false;
    printed.push_back(text);
    return true;
  }
};

class LimitedMemory : public Memory {
 public:
  std::size_t largestBlock = static_cast<std::size_t>(-1);
  bool canAllocate(std::size_t bytes) const override { return bytes <= largestBlock; }
};

}  // namespace ui
