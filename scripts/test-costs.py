#!/usr/bin/env python3
"""test-costs.py BUILD-DIR OUT [JOBS] [REGEX]: runs every ctest test of BUILD-DIR (as ctest would:
its command, environment and folder), JOBS at a time, and writes per test: wall seconds,
CPU seconds (user+sys of the test and everything it waited for), and its exit status."""
import json, os, subprocess, sys, time, re
build, out = sys.argv[1], sys.argv[2]
jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 2
pat = re.compile(sys.argv[4]) if len(sys.argv) > 4 else None
info = json.loads(subprocess.check_output(['ctest', '--test-dir', build, '--show-only=json-v1']))
tests = []
for t in info['tests']:
    if pat and not pat.search(t['name']):
        continue
    env = dict(os.environ); cwd = build; serial = False; cost = 0.0
    for p in t.get('properties', []):
        if p['name'] == 'ENVIRONMENT':
            for kv in p['value']:
                k, _, v = kv.partition('='); env[k] = v
        elif p['name'] == 'WORKING_DIRECTORY':
            cwd = p['value']
        elif p['name'] == 'RUN_SERIAL':
            serial = p['value']
        elif p['name'] == 'COST':
            cost = float(p['value'])
    if any(p['name'] == 'DISABLED' and p['value'] for p in t.get('properties', [])):
        continue
    tests.append((t['name'], t['command'], env, cwd, serial, cost))
running = {}
serial_cmd = object()
results = []
pending = list(tests)
def reap(block):
    pid, status, ru = os.wait4(-1, 0 if block else os.WNOHANG)
    if pid == 0:
        return False
    name, start, log, _p = running.pop(pid)
    wall = time.time() - start
    code = os.waitstatus_to_exitcode(status)
    results.append((name, wall, ru.ru_utime + ru.ru_stime, code))
    print(f'{name:40s} wall {wall:7.1f} cpu {ru.ru_utime + ru.ru_stime:7.1f} rc {code}', flush=True)
    log.close()
    return True
os.makedirs(out + '.logs', exist_ok=True)
while pending or running:
    while pending and len(running) < jobs and not any(r[3].args is serial_cmd for r in running.values()):
        name, cmd, env, cwd, serial, cost = pending[0]
        if serial and running:
            break
        pending.pop(0)
        log = open(os.path.join(out + '.logs', name + '.log'), 'w')
        p = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=log, stderr=subprocess.STDOUT)
        running[p.pid] = (name, time.time(), log, p)
        if serial:
            serial_cmd = p.args
            break
    if running:
        reap(True)
results.sort(key=lambda r: -r[2])
with open(out, 'w') as f:
    for name, wall, cpu, code in results:
        f.write(f'{name}\t{wall:.1f}\t{cpu:.1f}\t{code}\n')
    f.write(f'TOTAL\t{sum(r[1] for r in results):.1f}\t{sum(r[2] for r in results):.1f}\n')
