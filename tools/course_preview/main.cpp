// course_preview: builds the course for a seed with the game's own driver,
// generator, missions and pool, writes a side view as a PNG and a text summary
// of what was built.
//
//   course_preview --seed 7 --length 600 --png course.png --summary course.txt
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "CoursePainter.h"
#include "PreviewCourse.h"
#include "course/AutoMoveControl.h"
#include "course/MapControl.h"
#include "course/NxObject.h"
#include "platform/core/GameObject.h"

namespace {

// The kind is the name set on the piece's NxObject. A piece without that component, or with no
// name set, is counted as "<untagged>" rather than dropped, so the kinds still add up to the
// number of pieces.
std::string KindOf(const platform::Transform& piece) {
    const auto* tag = piece.gameObject().GetComponent<NxObject>();
    return tag && tag->nxName ? *tag->nxName : "<untagged>";
}

// Goes once over the stretches, printing a row for each and gathering the totals, then prints the
// totals and sorts the logged errors. Pieces are found through the stretch's container, but coins
// hang under one parent of their own and have to be matched to a stretch by position.
void WriteSummary(std::ostream& out, const preview::PreviewCourse& course,
                  const preview::Settings& s) {
    out << fmt::format("Pellora course preview\nseed {}, {} cells asked, {} built; ", s.seed,
                       s.length, course.frontier());
    // A forced mission hides the score, because it overrides the list the score would pick. A
    // score equal to the limit still counts as the easy list.
    out << (s.fixedMission != -1 ? fmt::format("every mission forced to {}", s.fixedMission)
            : s.score <= MapControl::kSimpleScoreLimit
                ? fmt::format("easy mission list (score {})", s.score)
                : fmt::format("full mission list (score {})", s.score))
        << "\n\n";

    // Ordered maps, so missions and kinds come out sorted and two summaries can be compared line
    // by line.
    std::map<int, int> drawn;
    std::map<std::string, int> kinds;
    // Taken from the coin parent and not summed from the rows: a coin outside every stretch shows
    // only in this total.
    int coinsTotal = course.coins().childCount(), movingTotal = 0;
    out << fmt::format("{:>3}  {:<11} {:>6} {:>6} {:>7} {:>6} {:>7}\n", "#", "stretch", "first",
                       "cells", "pieces", "coins", "moving");
    int index = 0;
    for (const preview::Stretch& st : course.stretches()) {
        int pieces = 0, moving = 0, coins = 0;
        // An empty container still gets its row, with 0 pieces, so the cells it takes stay visible
        // in the table.
        if (const platform::Transform* c = st.container.get())
            for (const platform::Transform* p : c->children()) {
                ++pieces;
                ++kinds[KindOf(*p)];
                const auto* m = p->gameObject().GetComponent<AutoMoveControl>();
                // Stocked pieces carry the component whether they move or not, so its presence
                // says nothing; the flag decides. The bool adds 0 or 1.
                moving += m && m->_isAvailable;
            }
        for (const platform::Transform* coin : course.coins().children()) {
            const float x = coin->position().x;
            // Half-open range: a stretch with first 20 and 5 cells takes x from 20 up to but not
            // including 25. A coin at 25 belongs to the next stretch, so none is counted twice.
            coins += x >= float(st.first) && x < float(st.first + st.cells);
        }
        movingTotal += moving;
        // Floor runs carry mission 0 and stay out of this count.
        if (st.mission) ++drawn[st.mission];
        out << fmt::format("{:>3}  {:<11} {:>6} {:>6} {:>7} {:>6} {:>7}\n", index++,
                           st.mission ? fmt::format("mission {}", st.mission) : "floor run",
                           st.first, st.cells, pieces, coins, moving);
    }
    out << "\nmissions drawn:";
    for (auto [m, n] : drawn) out << fmt::format(" {}×{}", m, n);
    out << "\npieces by kind:";
    int piecesTotal = 0;
    for (auto& [k, n] : kinds) {
        out << fmt::format(" {} {}", k, n);
        piecesTotal += n;
    }
    out << fmt::format("\npieces {}, coins {}, moving pieces {}\n", piecesTotal, coinsTotal,
                       movingTotal);

    // Copies the pool made beyond the preview's small stock, and anything else reported.
    std::map<std::string, int> copies;
    int other = 0;
    for (const std::string& e : course.errors()) {
        // The text before the marker serves as the kind, and each such line counts as one copy.
        // Lines without the marker are only counted here and printed in full below, in the order
        // they were logged.
        const auto at = e.find("预置不足");
        if (at != std::string::npos)
            ++copies[e.substr(0, at)];
        else
            ++other;
    }
    out << "pool copies made:";
    if (copies.empty()) out << " none";
    for (auto& [k, n] : copies) out << fmt::format(" {} {}", k, n);
    out << fmt::format("\nother errors: {}\n", other);
    for (const std::string& e : course.errors())
        if (e.find("预置不足") == std::string::npos) out << "  " << e << "\n";
}

}  // namespace

// The try block spans the whole function, so an exception from building, painting or writing ends
// as a message and exit code 1.
int main(int argc, char** argv) try {
    preview::Settings settings;
    preview::PaintSettings paint;
    std::string png = "course.png", summary;
    CLI::App cli{"Builds the course for a seed and draws it from the side"};
    cli.add_option("--seed", settings.seed, "Seed of every random draw");
    // The checks run during parsing: a value out of range raises a ParseError before any course is
    // built.
    cli.add_option("--length", settings.length, "Cells to build at least")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--score", settings.score, "The run's score, which picks the mission list")
        ->check(CLI::NonNegativeNumber);
    // Left out, it stays -1 and the score picks the list.
    cli.add_option("--mission", settings.fixedMission, "Force every mission to this index");
    cli.add_option("--png", png, "Side view to write");
    cli.add_option("--summary", summary, "Text summary to write (default: standard output)");
    cli.add_option("--cell", paint.cellPixels, "Pixels per cell")->check(CLI::Range(2, 64));
    cli.add_option("--strip", paint.stripCells, "Cells per strip of the picture")
        ->check(CLI::Range(10, 2000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help or the error itself and gives the matching exit code, 0 for
        // --help.
        return cli.exit(e);
    }

    // Made only after parsing, so --help or a bad option sets up no scene. It has to outlive the
    // summary, which reads its pieces and its captured errors.
    preview::PreviewCourse course;
    course.Build(settings);

    std::string error;
    // The picture comes first; when it fails, no summary is written.
    if (!preview::CoursePainter::WritePng(course, paint, png, error)) {
        std::cerr << "course_preview: cannot write " << png << ": " << error << "\n";
        return 1;
    }
    if (summary.empty()) {
        WriteSummary(std::cout, course, settings);
    } else {
        std::ofstream out(summary);
        WriteSummary(out, course, settings);
        // A failed open leaves the stream in a failed state through every write, so this one check
        // covers that case too.
        if (!out) {
            std::cerr << "course_preview: cannot write " << summary << "\n";
            return 1;
        }
    }
    return 0;
} catch (const std::exception& e) {
    std::cerr << "course_preview: " << e.what() << "\n";
    return 1;
}
