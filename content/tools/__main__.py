"""python3 -m content.tools [PART ...] [--revline PATH]: regenerates content/ (run from the project root)."""
import argparse
import sys

from . import output, pipeline


def main(argv=None):
    choices = [p for p in pipeline.PARTS if p.run is not pipeline.sweep]
    parser = argparse.ArgumentParser(
        prog="python3 -m content.tools",
        description="Regenerates the game's content in content/, in place. With no PART, every default part\n"
                    "runs in order and files no generator makes any more are removed.",
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="parts, in the order they run:\n" + "\n".join(
            "  %-10s %s%s" % (p.name, p.about, "" if p.default else " (only when named)") for p in choices))
    parser.add_argument("parts", nargs="*", metavar="PART", help="run only these parts (in the pipeline's order)")
    parser.add_argument("--revline", metavar="PATH", default=pipeline.previews.DEFAULT_REVLINE,
                        help="the built game, for previews (default: %(default)s)")
    args = parser.parse_args(argv)
    unknown = [n for n in args.parts if n not in {p.name for p in choices}]
    if unknown:
        parser.error("no part %s (the parts: %s)" % (", ".join(unknown), ", ".join(p.name for p in choices)))
    parts = [pipeline.BY_NAME[n] for n in args.parts] if args.parts else pipeline.full_run()
    try:
        pipeline.run(parts, revline=args.revline)
    except output.ContentError as e:
        print("python3 -m content.tools:", e, file=sys.stderr)
        return 1
    changed = output.changed()
    print("content: %d files made, %d changed" % (len(output.produced()), len(changed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
