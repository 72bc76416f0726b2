"""Revline's content generators: every scene, mesh and icon in content/ is made by this package.

Run from the project root: `python3 -m content.tools` (everything, in order) or
`python3 -m content.tools PART ...`; pipeline.py lists the parts and their order.
"""
