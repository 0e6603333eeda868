#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"

using namespace systems::wheel;

int main(int argc, char** argv) {
  CLI::App app{"wheels"};
  CoverTarget target;
  AnnealSettings settings;
  int floor = 0, tickets = 0; bool construct=false;
  app.add_flag("--construct", construct);
  app.add_option("--pick", target.pick);
  app.add_option("--numbers", target.numbers);
  app.add_option("--match", target.match);
  app.add_option("--drawn", target.drawn);
  app.add_option("--seed", settings.seed);
  app.add_option("--moves", settings.moves);
  app.add_option("--cooling", settings.movesPerCooling);
  app.add_option("--t0", settings.startTemperature);
  app.add_option("--t1", settings.endTemperature);
  app.add_option("--floor", floor);
  app.add_option("--tickets", tickets);
  CLI11_PARSE(app, argc, argv);
  if (target.drawn == 0) target.drawn = target.match;
  auto start = std::chrono::steady_clock::now();
  Wheel wheel;
  if (construct) { auto w = Construction(target); if(!w){std::printf("none\n");return 1;} wheel=*w; } else if (tickets) {
    auto w = AnnealAtCount(target, tickets, settings);
    if (!w) { std::printf("failed\n"); return 1; }
    wheel = *w;
  } else {
    auto r = LowerTicketCount(target, settings, floor);
    wheel = r.wheel;
    std::printf("greedy %zu moves %llu\n", GreedyCovering(target).tickets.size(), (unsigned long long)r.moves);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Guarantee g = FindGuarantee(wheel);
  std::printf("size %zu in %.2fs; keeps %d\n", wheel.tickets.size(), secs, g.Keeps(target.match, target.drawn));
  for (auto& l : GuaranteeLines(g)) std::printf("  %s\n", l.c_str());
}
