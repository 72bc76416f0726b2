"""The ground of a circuit that has no road under it already: its tarmac along the stations and
the gravel of its run-offs, for maps that lay their track on open ground (Harbour, TestTrack).

    look = trackside.Look(gap=tracksurface.corner_runoff(7.0, 30.0), ...)
    objects.append(tracksurface.surfaces("Harbour", stations, runoff=look.gap))

`runoff(side, i, frame)` is the trackside look's gap (`corner_runoff` makes one for the outside of
every corner): where it is more than a few centimetres, a
gravel bed fills it from the track's edge to the barrier. Meshes are merged per stretch of track,
as trackside's are, and lie flat on the map (no shadows, no colliders: the ground carries the car).
"""
from . import trackside
from .meshes import Mesh
from .scenedata import mesh

TEXTURE_METRES = 6.0  # one repeat of the surface's texture
UP = (0.0, 1.0, 0.0)


def materials():
    return {
        "TrackTarmac": {"color": "#9A9DA2", "textures": {"_MainTex": "gen:asphalt"}, "specular": 0.15},
        "TrackGravel": {"color": "#C9B991", "textures": {"_MainTex": "gen:sand"}, "specular": 0.02},
    }


def corner_runoff(depth, reach, turn=35.0):
    """A look's gap function: `depth` metres of run-off on the outside of each corner (turning
    more than `turn` degrees), tapering to nothing `reach` metres either side of its apex."""
    seen = []  # (frame, its corners): kept, so a frame is known by itself

    def gap(side, i, frame):
        found = next((c for f, c in seen if f is frame), None)
        if found is None:
            found = frame.corners(turn=turn)
            seen.append((frame, found))
        i %= frame.n
        best = 0.0
        for apex, bend in found:
            if side != (-1 if bend > 0 else 1):  # the outside of a right-hander is on the left
                continue
            d = abs(frame.distance[i] - frame.distance[apex])
            d = min(d, frame.length - d)
            best = max(best, depth * max(0.0, 1 - d / reach))
        return round(best, 2)
    return gap


def _ribbon(chunks, frame, inner, outer, lift):
    """Quads between the lines `inner(i)` and `outer(i)` (metres right of the centre) at each pair
    of stations, textured in metres along and across."""
    for i in range(frame.n):
        j = (i + 1) % frame.n
        a0, a1 = inner(i), outer(i)
        b0, b1 = inner(j), outer(j)
        if a1 - a0 < 0.05 and b1 - b0 < 0.05:
            continue
        m = chunks.of(i)
        v0, v1 = frame.distance[i] / TEXTURE_METRES, (frame.distance[i] + frame.leg(i)) / TEXTURE_METRES
        corners = [(i, a0, v0), (j, b0, v1), (j, b1, v1), (i, a1, v0)]
        idx = []
        for k, across, v in corners:
            x, z = frame.centre[k]
            nx, nz = frame.right[k]
            px, pz = x + nx * across, z + nz * across
            idx.append(m.vertex((px, frame.height(px, pz) + lift, pz), UP, (across / TEXTURE_METRES, v)))
        # Seen from above with the lap running up the screen, right is +across: wind towards +Y.
        a, b, c, d = (m.positions[n] for n in idx)
        cross_y = (b[2] - a[2]) * (d[0] - a[0]) - (b[0] - a[0]) * (d[2] - a[2])
        if cross_y >= 0:
            m.quad(*idx)
        else:
            m.quad(idx[0], idx[3], idx[2], idx[1])


def surfaces(name, stations, runoff=None, height=None, lift=0.01):
    """The object "TrackSurface": the tarmac across the track's width and gravel in its run-offs."""
    frame = trackside.Frame(stations, height)
    tarmac = trackside.Chunks(frame, ("main",))
    gravel = trackside.Chunks(frame, ("main",))
    _ribbon(tarmac, frame, lambda i: -frame.width[i] / 2, lambda i: frame.width[i] / 2, lift)
    if runoff:
        _ribbon(gravel, frame, lambda i: frame.width[i] / 2, lambda i: frame.width[i] / 2 + runoff(1, i, frame),
                lift * 0.5)
        _ribbon(gravel, frame, lambda i: -frame.width[i] / 2 - runoff(-1, i, frame), lambda i: -frame.width[i] / 2,
                lift * 0.5)
    objects = []
    for label, chunks, material in (("Tarmac", tarmac, "TrackTarmac"), ("Gravel", gravel, "TrackGravel")):
        for k in sorted(chunks.meshes):
            path = chunks.meshes[k].write_obj("%s/%s_%s%d.obj" % (trackside.MESH_DIR, name.lower(), label.lower(), k),
                                              normals=True, digits=2)
            comps = mesh(path, material)
            comps[1]["castShadows"] = False
            objects.append(trackside.obj("%s%d" % (label, k), comps))
    return trackside.obj("TrackSurface", children=objects)
